#pragma once
#include "core/GameObject.h"

namespace dt {

// The hint button: three hints per level, counted for the life of the save file. A hint points
// at one difference still to find, chosen at random, with a marker in each copy; the first hint
// ever also shows the tapping hand beside it. Shows the hints left on the level.
class oHint : public GameObject {
public:
    static constexpr const char* kName = "oHint";
    static constexpr int kHintsPerLevel = 3;
    // The tapping hand stands this far left of and above the lower marker.
    static constexpr double kHandOffset = 15;
    // The lower copy, which the first hint's hand points into and never leaves.
    static constexpr RectF kLowerCopy{0, 312, 480, 296};

    oHint();
    // Runs once per play screen: the hints left on this level, an empty candidate list.
    void onCreate() override;
    // Finger down inside the 31 px box while the level is playable: armed.
    void onPress(const Touch& t) override;
    // The held finger slid off: disarmed.
    void onLeave(const Touch& t) override;
    // Finger up inside the box while armed and playable: a click, and a hint when one is left.
    void onRelease(const Touch& t) override;
    // The button and the hints left on it, shrinking with it while armed.
    void onDraw(Renderer& r) override;

    int go = 0;  // armed

private:
    void giveHint();
};

}  // namespace dt
