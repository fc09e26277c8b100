#pragma once
#include "play/PointCount.h"

namespace dt {

// Counts the 200 points of a first completion into the score.
class oScore2 : public PointCount {
public:
    static constexpr const char* kName = "oScore2";
    oScore2() : PointCount(kName) { visible = false; }
    // Runs once: 200 points to count.
    void onCreate() override { scor = 200; }
};

}  // namespace dt
