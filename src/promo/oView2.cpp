/*
 * Turns a held finger into the list's scroll position and tells drags from taps. onStep clears
 * held_ after the finger lifts, but `dragged` lasts until the next press.
 */
#include "promo/oView2.h"

#include <algorithm>
#include <cmath>

#include "promo/oMoreGames.h"

namespace dt {

double oView2::maxTop() const {
    const oMoreGames* list = engine().first<oMoreGames>();
    return list ? std::max(0.0, list->listHeight() - kScreenHeight) : 0.0;
}

void oView2::onHeldAnywhere(const Touch& t) {
    if (!held_) {  // a new press
        held_ = true;
        dragged = false;
        last_ = pressY_ = t.y;
        return;
    }
    // A finger moving up from 500 to 480 adds 20 to top.
    top = std::clamp(top + (last_ - t.y), 0.0, maxTop());
    last_ = t.y;
    if (std::fabs(t.y - pressY_) > kDragSlop) dragged = true;
}

void oView2::onStep() {
    if (!engine().touchHeld()) held_ = false;
}

}  // namespace dt
