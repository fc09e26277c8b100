#pragma once
#include "screens/Button.h"

namespace dt {

// Levels: opens the level select at the page that holds the current level.
class oLevels : public Button {
public:
    static constexpr const char* kName = "oLevels";
    oLevels() : Button(kName, "spr_btn_levels", 1, true) {}

protected:
    // Runs the frame after a click.
    void action() override;
};

}  // namespace dt
