#include "play/oHand.h"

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

}  // namespace dt
