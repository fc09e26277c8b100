#pragma once
#include "screens/Button.h"

namespace dt {

class Game;

// Erase: asks whether to delete all progress; yes erases the save file and starts the whole
// game again at the loading screen, no shows the options screen again.
class oRestart : public Button {
public:
    static constexpr const char* kName = "oRestart";
    oRestart() : Button(kName, "spr_btn_restart", 1) {}

    // The question in a language (English outside 0 to 8).
    static const char* question(int idioma);
    // Deletes save.ini (and a write that a crash left half done); when the file cannot be
    // deleted it is replaced by a new game's, so that the erase never leaves progress behind.
    static void eraseSaveFile(Game& game);

protected:
    // Runs the frame after a click.
    void action() override;
};

}  // namespace dt
