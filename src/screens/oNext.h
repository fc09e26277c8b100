#pragma once
#include "screens/Button.h"
#include "screens/ContinueStep.h"
namespace dt {

// The result panel's Next button after a win: continues at the next unfinished level.
class oNext : public Button {
public:
    static constexpr const char* kName = "oNext";
    oNext() : Button(kName, "spr_btn_next", 1, true) {}

protected:
    // Runs the frame after a click.
    void action() override;

private:
    ContinueStep continue_;
};

}  // namespace dt
