#pragma once
#include "screens/Button.h"

namespace dt {

// The options panel's help button: shows the tutorial over the level being played, which keeps
// its finds and lives.
class oHelp : public Button {
public:
    static constexpr const char* kName = "oHelp";
    oHelp() : Button(kName, "spr_btn_help", 1, true) {}

protected:
    // Runs the frame after a click: the tutorial for this start only (not saved).
    void action() override;
};

}  // namespace dt
