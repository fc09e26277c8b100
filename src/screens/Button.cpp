/*
 * Turns touches into at most one action per click. A press arms go, leaving clears it, and a
 * release counts only while it is set; action() then runs directly or through timer 0.
 */
#include "screens/Button.h"

#include "platform/Assets.h"

namespace dt {

Button::Button(std::string kind, std::string sprite, int delay, bool labelled)
    : GameObject(std::move(kind)), picture_(std::move(sprite)), delay_(delay), labelled_(labelled) {
    depth = 100;
}

void Button::onCreate() {
    setSprite(picture_);
    if (labelled_) frame = G().idioma;
    go = 0;
    // Without sprite info both half-sizes stay 0, and the strict comparisons in insideHitBox then
    // reject every touch. A picture 200 wide gives toto1 = 90.
    if (const SpriteInfo* info = spriteInfo()) {
        toto1 = 0.45 * info->width;
        toto2 = 0.45 * info->height;
    }
    setBaseScale(1, 1);
}

void Button::setBaseScale(double sx, double sy) {
    baseX = sx;
    baseY = sy;
    xscale = sx;
    yscale = sy;
}

bool Button::insideHitBox(double px, double py) const {
    return x - toto1 < px && px < x + toto1 && y - toto2 < py && py < y + toto2;
}

void Button::onPress(const Touch& t) {
    if (!insideHitBox(t.x, t.y) || go != 0) return;
    go = 1;
    xscale = 0.9 * baseX;
    yscale = 0.9 * baseY;
}

void Button::onLeave(const Touch&) {
    xscale = baseX;
    yscale = baseY;
    go = 0;
}

void Button::onRelease(const Touch& t) {
    if (!insideHitBox(t.x, t.y) || go != 1) return;
    click();
    // Cleared before action() runs, because Switch::action reads go to bring its indicator back to
    // full scale.
    go = 0;
    xscale = baseX;
    yscale = baseY;
    if (delay_ > 0) {
        setTimer(0, delay_);
    } else {
        action();
    }
}

void Button::click() { playEffect("sound_button"); }

void Button::onTimer(int n) {
    if (n == 0) action();
}

}  // namespace dt
