#include "promo/oLoading.h"

#include "core/ShadowText.h"
#include "platform/Renderer.h"

namespace dt {

void oLoading::onCreate() {
    setTimer(0, secondsToFrames(engine().screen() == "rMore" ? 10 : 5));
}

void oLoading::onDraw(Renderer& r) {
    Instance::onDraw(r);
    TextStyle style;
    style.halign = HAlign::Center;
    drawShadowText(r, "font0", "Loading", x + 1, y - 50, 2, 2, style);
}

void oLoading::onTimer(int n) {
    if (n == 0) engine().gotoScreen("rStart");
}

}  // namespace dt
