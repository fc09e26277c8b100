#pragma once
#include <string>

#include "screens/Button.h"

namespace dt {

// A start-screen button whose whole job is to open another screen (options, statistics, more
// games); the kinds differ only in picture and target, given as data.
class ScreenButton : public Button {
public:
    ScreenButton(std::string kind, std::string sprite, std::string target)
        : Button(std::move(kind), std::move(sprite), 1), target_(std::move(target)) {}

protected:
    // Runs the frame after a click.
    void action() override { engine().gotoScreen(target_); }

private:
    std::string target_;
};

}  // namespace dt
