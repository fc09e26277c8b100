#pragma once
#include "screens/Button.h"

namespace dt {

// The result panel's Retry button after a loss: plays the same level again.
class oRetry : public Button {
public:
    static constexpr const char* kName = "oRetry";
    oRetry() : Button(kName, "spr_btn_retry", 1, true) {}

protected:
    // Runs the frame after a click.
    void action() override;
};

}  // namespace dt
