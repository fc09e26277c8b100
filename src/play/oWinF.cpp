/*
 * Pulses the badge by re-arming timers: timer 0 grows it through 1.03, 1.06 and 1.09 to 1.12, the
 * first value past the top, and timer 1 takes it back in four steps.
 */
#include "play/oWinF.h"

#include "play/PlayDepth.h"

namespace dt {

namespace {

constexpr double kPulseStep = 0.03;
constexpr double kPulseTop = 1.1;

}  // namespace

oWinF::oWinF() : GameObject(kName) { depth = kDepthBadge; }

void oWinF::onCreate() {
    setSprite("spr_badge");
    frame = 1;
    setTimer(0, 1);
}

void oWinF::onTimer(int n) {
    if (n == 0) {
        setScale(xscale + kPulseStep);
        if (xscale >= kPulseTop) {
            setTimer(1, 1);
        } else {
            setTimer(0, 1);
        }
    } else if (n == 1) {
        setScale(xscale - kPulseStep);
        // The tolerance absorbs the rounding left by repeated steps of 0.03; the scale is then set
        // to exactly 1.
        if (xscale <= 1 + 1e-9) {
            setScale(1);
        } else {
            setTimer(1, 1);
        }
    }
}

}  // namespace dt
