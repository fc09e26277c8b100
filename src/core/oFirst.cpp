#include "core/oFirst.h"

#include <algorithm>

#include "core/SaveFile.h"

namespace dt {

void oFirst::onCreate() {
    setTimer(0, secondsToFrames(2));
    alpha = 0;
}

void oFirst::onStep() {
    if (alpha < 1) alpha = std::min(1.0, alpha + 0.05);
}

void oFirst::onTimer(int n) {
    if (n != 0) return;
    Globals& g = G();
    if (!platform().device->networkConnected()) {
        engine().gotoScreen("rStart");
        return;
    }
    // The two documents alternate from launch to launch. A damaged value would otherwise
    // leave the player on the loading screen for good, so it restarts the cycle at 1.
    g.daygame = g.daygame == 1 ? 2 : 1;
    engine().gotoScreen("rPub");
    SaveFile::writeNumbers(game().store, {{"daygame", g.daygame}});
}

}  // namespace dt
