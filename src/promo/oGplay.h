#pragma once
#include "screens/Button.h"

namespace dt {

// The featured game's button: a common button whose click, one frame later, asks the screen
// to open the game's link; it pulses twice when the player taps the picture above it.
class oGplay : public Button {
public:
    static constexpr const char* kName = "oGplay";
    enum Timer { kClick = 0, kPulse = 1 };

    oGplay() : Button(kName, "spr_pub_button", 1) { depth = -20; }
    // Timer 1 starts a double pulse; timer 0 is the click's delay.
    void onTimer(int n) override;
    // One step of the pulse.
    void onStep() override;

    int pulses = 0;        // pulses still to run, 0 at rest
    bool growing = false;

protected:
    // Arms the featured-game screen's link timer.
    void action() override;
};

}  // namespace dt
