#pragma once
#include "core/GameObject.h"

namespace dt {

// Counts the 200 points of a first completion into the score, 8 a frame.
class oScore2 : public GameObject {
public:
    static constexpr const char* kName = "oScore2";
    oScore2() : GameObject(kName) { visible = false; }
    // Runs once: 200 points to count.
    void onCreate() override { scor = 200; }
    // Every frame: 8 more points until all are counted, then saves the score.
    void onStep() override;

    int scor = 0;  // points still to count
};

}  // namespace dt
