/*
 * Draws the found count and the hearts from live state, the o0 instances and the lives global, so
 * nothing has to notify it.
 */
#include "play/oInfo.h"

#include "platform/Renderer.h"
#include "play/DisplayText.h"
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
    // Each found difference counts as two o0 marks, one per copy: 6 marks read as "3/5".
    const std::string text = std::to_string(engine().count(o0::kName) / 2) + "/5";
    drawDisplayText(r, text, x, y, kDisplayTextWidth);
    for (int i = 0; i < kLifeSlots; ++i) {
        const int picture = i < G().lives ? 0 : 1;  // a life left, or the empty slot of one lost
        r.drawSprite("spr_life", picture, kLivesX + i * kLifeStep, kLivesY, 1, 1, 0, kWhite, 1);
    }
}

}  // namespace dt
