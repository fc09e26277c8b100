#pragma once
#include "core/GameObject.h"

namespace dt {

// The loader: one frame after it is made it sets the defaults and creates the progress grid;
// one frame later it picks the language, reports it and reads the save file (completing any
// win that an older version left unsaved), then goes.
class oCargar : public GameObject {
public:
    static constexpr const char* kName = "oCargar";
    oCargar() : GameObject(kName) { visible = false; }
    // Arms the defaults step for the next frame.
    void onCreate() override;
    // Timer 0: defaults and grid; timer 1: language, "Idioma" and the save file.
    void onTimer(int n) override;

private:
    void setDefaults();
    void loadSaved();
    void repairUnsavedWins();
};

}  // namespace dt
