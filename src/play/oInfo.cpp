#include "play/oInfo.h"

#include "platform/Assets.h"
#include "core/ShadowText.h"
#include "platform/Renderer.h"
#include "play/PlayDepth.h"
#include "play/o0.h"

namespace dt {

oInfo::oInfo() : GameObject(kName) { depth = kDepthDisplay; }

void oInfo::onCreate() {
    setSprite("spr_info");
    frame = 2;
}

void oInfo::onDraw(Renderer& r) {
    Instance::onDraw(r);
    const std::string text = std::to_string(engine().count(o0::kName) / 2) + "/5";
    drawShadowText(r, "font1", text, x + 1, y - 14, 2, 2, centredText());

    const SpriteInfo* life = platform().assets->sprite("spr_life");
    const double step = life ? life->width : 34;
    for (int i = 0; i < G().lives; ++i) {
        r.drawSprite("spr_life", 0, kLivesX + i * step, kLivesY, 1, 1, 0, kWhite, 1);
    }
}

}  // namespace dt
