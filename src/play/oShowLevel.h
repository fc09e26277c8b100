#pragma once
#include "core/GameObject.h"

namespace dt {

// The level banner: shows the level number over the picture for two seconds (or until the
// next release), blocking play meanwhile.
class oShowLevel : public GameObject {
public:
    static constexpr const char* kName = "oShowLevel";
    oShowLevel();
    // Runs once: arms the block for the next frame and the banner's end for two seconds.
    void onCreate() override;
    // Timer 1: blocks play; timer 0: allows play and goes.
    void onTimer(int n) override;
    // A release anywhere ends the banner on the next frame.
    void onReleaseAnywhere(const Touch& t) override;
    // Draws the plate and the level number over its centre.
    void onDraw(Renderer& r) override;
};

}  // namespace dt
