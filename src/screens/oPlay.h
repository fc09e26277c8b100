#pragma once
#include "screens/Button.h"
#include "screens/ContinueStep.h"
namespace dt {

// The start screen's Play button, labelled in the player's language: continues at the next
// unfinished level.
class oPlay : public Button {
public:
    static constexpr const char* kName = "oPlay";
    oPlay() : Button(kName, "spr_play", 5) {}
    // Runs once: a button showing the label of the player's language.
    void onCreate() override;

protected:
    // Runs 5 frames after a click.
    void action() override;

private:
    ContinueStep continue_;
};

}  // namespace dt
