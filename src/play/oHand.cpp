/*
 * Blinks a hand through two timers that start each other, so the cycle of 30 + 10 frames runs
 * until the object is removed.
 */
#include "play/oHand.h"

#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "play/PlayDepth.h"

namespace dt {

oHand::oHand() : GameObject(kName) { depth = kDepthHand; }

void oHand::onCreate() {
    setSprite("spr_hand");
    frame = 0;
    setTimer(0, kStill);
}

void oHand::onTimer(int n) {
    if (n == 0) {
        frame = 1;
        setTimer(1, kTapping);
    } else if (n == 1) {
        frame = 0;
        setTimer(0, kStill);
    }
}

void oHand::onHeldAnywhere(const Touch&) {
    if (G().play == 1) removeSelf();
}

void oHand::onDraw(Renderer& r) {
    if (!clipped_) {
        Instance::onDraw(r);
        return;
    }
    const ViewTransform* view = engine().drawingView();
    ViewTransform inside;
    // When no clipped view can be made, the hand is not drawn at all.
    if (!clippedView(view, within_, inside)) return;
    r.setView(&inside);
    Instance::onDraw(r);
    // Restores the view in use before, so later drawing is not clipped.
    r.setView(view);
}

}  // namespace dt
