#pragma once
#include "core/GameObject.h"

namespace dt {

// The magnifier button: switches on the two views that show both copies of the photograph at
// twice the size, each over its own photo area, with the pan controller and the bars.
class oLupa : public GameObject {
public:
    static constexpr const char* kName = "oLupa";
    static constexpr int kMagnification = 2;  // grado: each view shows half of a photo area
    static constexpr int kToolBox = 31;       // half-size of the tool buttons' hit box
    static constexpr int kPanFloor = 608;     // touches below this line (the button row) never pan
    static constexpr int kCopyGap = 8;        // between the two photo areas

    oLupa();
    // Runs once per play screen: off, playable, the geometry stored and both views set up hidden.
    void onCreate() override;
    // Every frame: the views are shown exactly while the magnifier's own zoom is on.
    void onStep() override;
    // Finger down: arms the button inside its box when play is 1 or the magnifier is playable.
    void onPress(const Touch& t) override;
    // The held finger slid off: back to full size; disarmed while play is 1.
    void onLeave(const Touch& t) override;
    // Finger up inside the box while armed and allowed: switches the magnifier on or off.
    void onRelease(const Touch& t) override;
    // The back key: while switched on by the button and playable, switches off a frame later.
    void onBackKey() override;
    // Timer 0: the back key's switch-off.
    void onTimer(int n) override;

    // The options panel is opening: everything off and not playable; the views keep their
    // regions where they were panned.
    void resetForPanel();
    // The level has ended: the views go and the pan controller with them, the magnifier is no
    // longer playable; the bars, the on-look and the game-wide zoom stay until the screen goes.
    void levelEnded();

    // The magnifier of the running play screen, or null.
    static oLupa* of(Engine& e);
    // The top of the lower photo area: 8 px below the upper one, 304 px lower than it.
    static double lowerTop(const Globals& g) { return g.offsetY + g.h + kCopyGap; }
    // Whether (px, py) lies strictly within the tool box around (cx, cy).
    static bool inToolBox(double cx, double cy, double px, double py);

    int playable = 1;  // the magnifier's own permission, cleared by banner, tutorial, panel, end
    int zoom = 0;      // 1 while the views are shown
    int tf = 0;        // 1 from a switch-on by the button until the next switch-off
    int go = 0;        // armed

private:
    bool allowed() const;
    void switchOn();
    // Removes the pan controller and the bars and gives the button its off look.
    void takeDown();
    void showViews(bool on);
};

}  // namespace dt
