/*
 * Adds an expiry timer to the pulsing marker; a release on either copy's marker clears the pair
 * together.
 */
#include "play/oHint2.h"

namespace dt {

oHint2::oHint2() : PulsingMarker(kName) {}

void oHint2::onCreate() {
    PulsingMarker::onCreate();
    setTimer(0, secondsToFrames(kLifeSeconds));
}

void oHint2::onTimer(int n) {
    if (n == 0) removeSelf();
}

void oHint2::onRelease(const Touch&) {
    for (Instance* marker : engine().instances(kName)) engine().remove(marker);
}

}  // namespace dt
