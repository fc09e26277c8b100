#pragma once
#include "core/GameObject.h"

namespace dt {

// The words of the result panel: which level ended, a win or loss title, and the points the
// level earned when it was a first play. Made with the panel; reads how the level began from
// the level display.
class oResultInfo : public GameObject {
public:
    static constexpr const char* kName = "oResultInfo";
    oResultInfo();
    // Runs once as the panel opens: takes the level and the points earned.
    void onCreate() override;
    // Draws the three lines over the panel.
    void onDraw(Renderer& r) override;

    // Where the panel's lines stand (the object stands on the title's line, at the panel's
    // centre).
    static constexpr double kLevelDy = -137, kPointsDy = 34;

    int earned() const { return earned_; }
    bool showsPoints() const { return firstPlay_; }

private:
    int level_ = 0;
    int earned_ = 0;
    bool firstPlay_ = false;
    bool won_ = false;
};

}  // namespace dt
