#pragma once
#include "screens/Button.h"

namespace dt {

// The on-screen back button: on the start screen it offers to end the game, on the menu
// screens it leads back to the start screen.
class obj_back : public Button {
public:
    static constexpr const char* kName = "obj_back";
    obj_back() : Button(kName, "spr_back", 1) { depth = 90; }
    // Runs once: the look and base scale of the current screen.
    void onCreate() override;

protected:
    // Runs the frame after a click.
    void action() override;
};

}  // namespace dt
