/*
 * Lowers the alpha by 0.03 a step: 33 steps leave about 0.01, and the 34th falls below zero and
 * removes the object.
 */
#include "play/oTrans.h"

#include "play/PlayDepth.h"

namespace dt {

oTrans::oTrans() : GameObject(kName) { depth = kDepthFade; }

void oTrans::onCreate() {
    setSprite("spr_fade");
    alpha = 1;
}

void oTrans::onStep() {
    alpha -= 0.03;
    if (alpha <= 0) removeSelf();
}

}  // namespace dt
