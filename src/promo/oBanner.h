#pragma once
#include "core/GameObject.h"

namespace dt {

// Puts the banner up on the play screen (once, centred at the bottom edge of the display)
// and takes it down on the level select and the start screen; elsewhere it leaves it be.
class oBanner : public GameObject {
public:
    static constexpr const char* kName = "oBanner";
    static constexpr int kSizeCode = 6;  // the ad service's standard banner size

    oBanner() : GameObject(kName) { visible = false; }
    void onCreate() override;
    void onDraw(Renderer&) override {}
};

}  // namespace dt
