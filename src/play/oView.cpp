#include "play/oView.h"

#include <algorithm>
#include <cmath>

#include "play/oLupa.h"

namespace dt {

oView::oView() : GameObject(kName) { visible = false; }

void oView::onCreate() {
    drag_x = engine().lastTouch().rawX;
    drag_y = engine().lastTouch().rawY;
}

double oView::toScreenUnits(double rawDelta, const Touch& t) {
    return t.rawScale > 0 ? rawDelta / t.rawScale : rawDelta;
}

void oView::pan(const Globals& g, View& upper, View& lower, double dx, double dy) {
    const double regionW = g.w / double(oLupa::kMagnification);
    const double regionH = g.h / double(oLupa::kMagnification);
    const double top = g.offsetY, lowerTop = oLupa::lowerTop(g);
    RectF& a = upper.transform.region;
    RectF& b = lower.transform.region;
    const double maxX = g.offsetX + g.w - regionW;
    a.x = std::clamp(a.x + dx, double(g.offsetX), maxX);
    b.x = std::clamp(b.x + dx, double(g.offsetX), maxX);
    a.y = std::clamp(a.y + dy, top, top + g.h - regionH);
    b.y = std::clamp(b.y + dy, lowerTop, lowerTop + g.h - regionH);
}

void oView::onStep() {
    Engine& e = engine();
    const Touch& t = e.lastTouch();
    // A press and its release can arrive in one frame; only a press still held starts a hold.
    if (e.pressedThisFrame() && e.touchHeld()) {
        drag_x = press_x = t.rawX;
        drag_y = press_y = t.rawY;
        setTimer(0, kHoldFrames);
    }
    // A quick flick is a drag as well as a held press: once the finger has slid over the photos
    // further than a tap's wobble, its release is no tap either.
    if (timerLeft(0) > 0 && e.touchHeld() && t.y <= oLupa::kPanFloor &&
        std::hypot(toScreenUnits(t.rawX - press_x, t), toScreenUnits(t.rawY - press_y, t)) >
            kSlideSlop) {
        setTimer(0, 0);
        onTimer(0);
    }
    if (t.y <= oLupa::kPanFloor && e.touchHeld()) {
        pan(G(), e.view(0), e.view(1), toScreenUnits(drag_x - t.rawX, t),
            toScreenUnits(drag_y - t.rawY, t));
        drag_x = t.rawX;
        drag_y = t.rawY;
    }
}

void oView::onTimer(int n) {
    if (n == 0) G().play = 0;
}

void oView::onReleaseAnywhere(const Touch&) {
    setTimer(0, 0);
    if (G().play == 0) G().play = 1;
}

}  // namespace dt
