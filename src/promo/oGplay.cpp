/*
 * Animates the featured game's button and passes its click on to the oDayGame object. The kPulse
 * timer requests two pulses, which onStep plays by growing and shrinking the scale.
 */
#include "promo/oGplay.h"

#include "promo/oDayGame.h"

namespace dt {
namespace {

constexpr double kPulseStep = 0.06;
constexpr double kPulseTop = 1.1;

}  // namespace

void oGplay::onTimer(int n) {
    if (n == kPulse) {
        if (pulses == 0) {
            pulses = 2;
            growing = true;
        }
        return;
    }
    Button::onTimer(n);
}

void oGplay::onStep() {
    if (pulses == 0) return;
    if (growing) {
        xscale += kPulseStep;
        yscale += kPulseStep;
        // From 1 the scale passes the top on the second step: 1.06, then 1.12.
        if (xscale >= kPulseTop) growing = false;
        return;
    }
    xscale -= kPulseStep;
    yscale -= kPulseStep;
    if (xscale <= 1) {
        xscale = yscale = 1;
        --pulses;
        growing = pulses > 0;
    }
}

void oGplay::action() {
    if (Instance* screen = engine().first(oDayGame::kName)) screen->setTimer(oDayGame::kOpenLink, 1);
}

}  // namespace dt
