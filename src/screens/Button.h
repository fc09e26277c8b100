#pragma once
#include <string>

#include "core/GameObject.h"

namespace dt {

// A push button: a press inside the central 90% of its picture arms it (drawn at 0.9 of its
// base scale), sliding off disarms it, and a release inside while armed clicks and runs its
// action after the button's delay (on timer 0; at once when the delay is 0).
class Button : public GameObject {
public:
    // A labelled button's picture has one frame per language, showing its word in that one.
    Button(std::string kind, std::string sprite, int delay, bool labelled = false);

    // Runs once: unarmed, frame fixed, hit box from the unscaled picture.
    void onCreate() override;
    // Finger down over the picture: arms the button when inside the hit box.
    void onPress(const Touch& t) override;
    // The held finger slid off the picture: disarms the button.
    void onLeave(const Touch& t) override;
    // Finger up over the picture: clicks and starts the action when armed and inside.
    void onRelease(const Touch& t) override;
    // Timer 0: the delay after a click has run out.
    void onTimer(int n) override;

    int go = 0;                   // armed
    double toto1 = 0, toto2 = 0;  // half-width and half-height of the hit box
    double baseX = 1, baseY = 1;  // scale when not pressed

protected:
    // What the button does once clicked.
    virtual void action() = 0;
    // The click heard on a successful release: sound_button while sound is on.
    virtual void click();
    bool insideHitBox(double px, double py) const;
    void setBaseScale(double sx, double sy);

private:
    std::string picture_;
    int delay_;
    bool labelled_;
};

}  // namespace dt
