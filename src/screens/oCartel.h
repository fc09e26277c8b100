#pragma once
#include "core/GameObject.h"

namespace dt {

// The title plate: the game's logo, or the icon of the screen it stands on.
class oCartel : public GameObject {
public:
    static constexpr const char* kName = "oCartel";
    oCartel() : GameObject(kName) { depth = 500; }
    // Runs once: picks the frame of the current screen.
    void onCreate() override;
};

}  // namespace dt
