#pragma once
#include "core/GameObject.h"

namespace dt {

struct Globals;
struct View;

// The pan controller, present while the magnifier is on: a held finger drags both magnified
// views together, and a press held for 0.2 s or slid over the photos becomes a drag that is
// never taken for a tap.
class oView : public GameObject {
public:
    static constexpr const char* kName = "oView";
    static constexpr int kHoldFrames = 12;  // 0.2 s
    static constexpr double kSlideSlop = 10;  // screen units a tap's finger may wobble

    oView();
    // Runs once: the drag starts from the finger's current raw position.
    void onCreate() override;
    // Every frame: a new press restarts the drag and the hold; a held finger over the photos
    // pans both views.
    void onStep() override;
    // Timer 0: the press has been held 0.2 s; its release is no tap.
    void onTimer(int n) override;
    // Finger up anywhere: the hold ends and play resumes after a drag.
    void onReleaseAnywhere(const Touch& t) override;

    // A raw movement in device pixels, in screen units.
    static double toScreenUnits(double rawDelta, const Touch& t);
    // Moves both views' regions by (dx, dy) screen units, each held inside its own photo.
    static void pan(const Globals& g, View& upper, View& lower, double dx, double dy);

    double drag_x = 0, drag_y = 0;  // the last raw touch position, in device pixels
    double press_x = 0, press_y = 0;  // where the press began, raw
};

}  // namespace dt
