#pragma once
#include "core/GameObject.h"

namespace dt {

// Counts the 88 points of a find into the score, 8 a frame, holding play at 2 meanwhile.
class oScore1 : public GameObject {
public:
    static constexpr const char* kName = "oScore1";
    oScore1() : GameObject(kName) { visible = false; }
    // Runs once: 88 points to count.
    void onCreate() override;
    // Every frame: 8 more points until all are counted, then saves the score.
    void onStep() override;

    int scor = 0;  // points still to count
};

}  // namespace dt
