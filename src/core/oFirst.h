#pragma once
#include "core/GameObject.h"

namespace dt {

// The router: shows the loading image fading in and, two seconds after launch, leaves for
// the featured-game screen when the network is up or for the start screen when it is not.
class oFirst : public GameObject {
public:
    static constexpr const char* kName = "oFirst";
    oFirst() : GameObject(kName) { setSprite("spr_loading"); }
    // Starts invisible and arms the routing for two seconds later.
    void onCreate() override;
    // Fades the image in, 0.05 a frame.
    void onStep() override;
    // Timer 0: the first routing.
    void onTimer(int n) override;
};

}  // namespace dt
