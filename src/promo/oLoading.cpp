#include "promo/oLoading.h"

#include "core/ShadowText.h"
#include "platform/Assets.h"
#include "platform/Renderer.h"

namespace dt {

void oLoading::onCreate() {
    setTimer(0, secondsToFrames(engine().screen() == "rMore" ? 10 : 5));
}

void oLoading::onDraw(Renderer& r) {
    Instance::onDraw(r);
    // The word stands clear above the spinner: its descenders end 16 px over the dots.
    const SpriteInfo* spinner = spriteInfo();
    const double spinnerTop = y - (spinner ? spinner->originY : 32);
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Bottom;
    drawShadowText(r, "font0", "Loading", x + 1, spinnerTop - 14, 2, 2, style);
}

void oLoading::onTimer(int n) {
    if (n == 0) engine().gotoScreen("rStart");
}

}  // namespace dt
