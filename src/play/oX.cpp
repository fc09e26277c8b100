/*
 * Arms a single timer at creation and removes the object when it fires; the timer is not armed
 * again.
 */
#include "play/oX.h"

#include "play/PlayDepth.h"

namespace dt {

oX::oX() : GameObject(kName) { depth = kDepthCross; }

void oX::onCreate() {
    setSprite("spr_cross");
    setTimer(0, secondsToFrames(2));
}

void oX::onTimer(int n) {
    if (n == 0) removeSelf();
}

}  // namespace dt
