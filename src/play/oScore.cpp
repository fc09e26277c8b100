/*
 * Draws the plate and then the score on top, read from the globals at each draw, so a changed
 * score needs no notice here.
 */
#include "play/oScore.h"

#include "play/DisplayText.h"
#include "play/PlayDepth.h"

namespace dt {

oScore::oScore() : GameObject(kName) { depth = kDepthDisplay; }

void oScore::onCreate() { setSprite("spr_score"); }

void oScore::onDraw(Renderer& r) {
    Instance::onDraw(r);
    drawDisplayText(r, std::to_string(G().score), x, y, kDisplayTextWidth - 40, "font0");
}

}  // namespace dt
