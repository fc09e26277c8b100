#pragma once
#include "core/GameObject.h"

namespace dt {

// The device back key's handler; what the key does depends on the back-key mode.
class oBack : public GameObject {
public:
    static constexpr const char* kName = "oBack";
    oBack() : GameObject(kName) { visible = false; }
    // Runs when the device back key is released.
    void onBackKey() override;
};

}  // namespace dt
