#include "play/oScore.h"

#include "platform/Renderer.h"
#include "play/PlayDepth.h"

namespace dt {

oScore::oScore() : GameObject(kName) { depth = kDepthDisplay; }

void oScore::onCreate() { setSprite("spr_score"); }

void oScore::onDraw(Renderer& r) {
    Instance::onDraw(r);
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    const std::string text = std::to_string(G().score);
    style.color = kBlack;
    r.drawText("font0", text, x + 1, y + 2, style);
    style.color = kWhite;
    r.drawText("font0", text, x - 1, y, style);
}

}  // namespace dt
