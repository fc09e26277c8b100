#pragma once
#include "play/PointCount.h"

namespace dt {

// Counts the 88 points of a find into the score, holding play at 2 meanwhile.
class oScore1 : public PointCount {
public:
    static constexpr const char* kName = "oScore1";
    oScore1() : PointCount(kName) { visible = false; }
    // Runs once: 88 points to count.
    void onCreate() override;

protected:
    // Play goes on once the find's points are in.
    void onCounted() override;
};

}  // namespace dt
