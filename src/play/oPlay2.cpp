/*
 * Runs a double pulse on timer 1, one step at a time, and leaves the other timers to Button. tete
 * holds the direction and tito whether the first beat is done.
 */
#include "play/oPlay2.h"

#include "core/SaveFile.h"
#include "play/PlayDepth.h"

namespace dt {

namespace {

// Adding and subtracting 0.06 can leave the scale a hair above 1, which would cost an extra
// shrinking step.
constexpr double kSlack = 1e-9;

}  // namespace

oPlay2::oPlay2() : Button(kName, "spr_play2", 1) { depth = kDepthPanelButton; }

void oPlay2::onCreate() {
    Button::onCreate();
    frame = G().idioma;
    tito = 0;
    tete = 1;
}

void oPlay2::onTimer(int n) {
    if (n == 1) {
        pulse();
    } else {
        Button::onTimer(n);
    }
}

void oPlay2::onReleaseAnywhere(const Touch&) {
    // A pulse already running is not started again.
    if (timerLeft(1) == 0) setTimer(1, 1);
}

void oPlay2::pulse() {
    if (tete == 1) {
        xscale = yscale = xscale + kPulseStep;
        // The scale goes 1.06, 1.12, turns there because 1.1 is passed, then 1.06 and 1.
        if (xscale >= kPulseTop) tete = 2;
        setTimer(1, 1);
        return;
    }
    xscale = yscale = xscale - kPulseStep;
    if (xscale > 1 + kSlack) {
        setTimer(1, 1);
        return;
    }
    xscale = yscale = 1;
    tete = 1;
    if (tito == 0) {
        tito = 1;
        setTimer(1, 1);
    } else {
        tito = 0;
    }
}

void oPlay2::action() {
    Globals& g = G();
    // Cleared before the restart, so that oPlayLoad begins the level with its banner.
    g.tuto = 0;
    SaveFile::writeNumbers(game().store, {{"tuto", 0}});
    g.back = 0;
    engine().restartScreen();
}

}  // namespace dt
