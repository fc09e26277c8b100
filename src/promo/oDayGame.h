#pragma once
#include "core/GameObject.h"

namespace dt {

// The featured-game screen's object: sets the ordinary back-key mode and shows the loading
// indicator while the featured game is awaited; the indicator's time-out leads on to the
// start screen when no featured game arrives.
class oDayGame : public GameObject {
public:
    static constexpr const char* kName = "oDayGame";
    oDayGame() : GameObject(kName) { visible = false; }
    // Back-key mode 0 and the loading indicator in the middle of the screen.
    void onCreate() override;
};

}  // namespace dt
