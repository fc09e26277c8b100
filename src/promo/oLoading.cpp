#include "promo/oLoading.h"

#include "platform/Renderer.h"

namespace dt {

void oLoading::onCreate() {
    setTimer(0, secondsToFrames(engine().screen() == "rMore" ? 10 : 5));
}

void oLoading::onDraw(Renderer& r) {
    Instance::onDraw(r);
    TextStyle style;
    style.halign = HAlign::Center;
    style.color = kBlack;
    r.drawText("font0", "Loading", x + 1, y - 50, style);
    style.color = kWhite;
    r.drawText("font0", "Loading", x - 1, y - 52, style);
}

void oLoading::onTimer(int n) {
    if (n == 0) engine().gotoScreen("rStart");
}

}  // namespace dt
