#pragma once
#include "screens/Button.h"

namespace dt {

// Menu: leaves for the start screen.
class oMenu : public Button {
public:
    static constexpr const char* kName = "oMenu";
    oMenu() : Button(kName, "spr_btn_menu", 1, true) {}

protected:
    // Runs the frame after a click.
    void action() override;
};

}  // namespace dt
