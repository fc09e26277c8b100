#pragma once
#include "screens/Button.h"

namespace dt {

// The tutorial's play button, labelled in the player's language: ends the tutorial for good
// and starts the level normally. Every release on the screen makes it pulse twice.
class oPlay2 : public Button {
public:
    static constexpr const char* kName = "oPlay2";
    oPlay2();

    // Runs once: the label of the player's language, no pulse running.
    void onCreate() override;
    // Timer 0: the action after a click; timer 1: one frame of the double pulse.
    void onTimer(int n) override;
    // Any release on the screen starts a double pulse unless one is running.
    void onReleaseAnywhere(const Touch& t) override;

    int tete = 1;  // pulse phase: 1 growing, 2 shrinking
    int tito = 0;  // pulses done in this double pulse

    static constexpr double kPulseStep = 0.06;
    static constexpr double kPulseTop = 1.1;

protected:
    void action() override;

private:
    void pulse();
};

}  // namespace dt
