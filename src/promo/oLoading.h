#pragma once
#include "core/GameObject.h"

namespace dt {

// The spinning loading indicator of the promotion screens; gives up and leaves for the start
// screen when its time runs out (5 s on the featured-game screen, 10 s on the more-games list).
class oLoading : public GameObject {
public:
    static constexpr const char* kName = "oLoading";
    oLoading() : GameObject(kName) { setSprite("spr_spinner"); depth = -10; }
    // Arms the time-out by screen.
    void onCreate() override;
    // Turns the spinner 20 degrees clockwise.
    void onStep() override { angle -= 20; }
    // The spinner, then "Loading" above it.
    void onDraw(Renderer& r) override;
    // Timer 0: the time-out.
    void onTimer(int n) override;
};

}  // namespace dt
