#include "play/oScore.h"

#include "core/ShadowText.h"
#include "platform/Renderer.h"
#include "play/PlayDepth.h"

namespace dt {

oScore::oScore() : GameObject(kName) { depth = kDepthDisplay; }

void oScore::onCreate() { setSprite("spr_score"); }

void oScore::onDraw(Renderer& r) {
    Instance::onDraw(r);
    drawShadowText(r, "font0", std::to_string(G().score), x + 1, y + 2, 2, 2, centredText());
}

}  // namespace dt
