#pragma once
#include "core/GameObject.h"

namespace dt {

// The pointing hand of the first switch-on of the magnifier: sweeps left and right over the
// lower view until the player puts a finger down.
class oHand2 : public GameObject {
public:
    static constexpr const char* kName = "oHand2";
    static constexpr int kSweepFrames = 30;
    static constexpr double kSpeed = 2;

    oHand2();
    // Runs once: half size, still for its first frame.
    void onCreate() override;
    // Timer 0: starts moving left; timer 1: turns round every 30 frames.
    void onTimer(int n) override;
    // Every frame: moves by its speed.
    void onStep() override;
    // A finger held while play is 1: the player has found the drag; the hand goes.
    void onHeldAnywhere(const Touch& t) override;

    double hspeed = 0;
};

}  // namespace dt
