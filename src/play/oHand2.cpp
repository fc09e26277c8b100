#include "play/oHand2.h"

#include "play/PlayDepth.h"

namespace dt {

oHand2::oHand2() : GameObject(kName) { depth = kDepthPointer; }

void oHand2::onCreate() {
    setSprite("spr_hand");
    frame = 1;
    // Half size on the screen, so that the lower view shows it at its full size.
    xscale = yscale = 0.5;
    setTimer(0, 1);
}

void oHand2::onTimer(int n) {
    if (n == 0) {
        hspeed = -kSpeed;
        setTimer(1, kSweepFrames);
    } else if (n == 1) {
        hspeed = -hspeed;
        setTimer(1, kSweepFrames);
    }
}

void oHand2::onStep() { x += hspeed; }

void oHand2::onHeldAnywhere(const Touch&) {
    if (G().play == 1) removeSelf();
}

}  // namespace dt
