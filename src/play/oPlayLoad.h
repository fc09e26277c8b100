#pragma once
#include "core/GameObject.h"

namespace dt {

// The play screen's set-up: at every start of the screen it begins the level (banner or
// tutorial, music), places its marks, restores the differences already found and sets its
// lives, then goes.
class oPlayLoad : public GameObject {
public:
    static constexpr const char* kName = "oPlayLoad";
    oPlayLoad() : GameObject(kName) { visible = false; }
    // Runs when the play screen starts, after every object of its layout exists.
    void onScreenStart() override;

private:
    // Composes the level's picture; when a file of it is missing or damaged, says so, goes to
    // the level select and returns false.
    bool levelFilesReady();
    void begin();
    void placeMarks();
    void restoreFound();
    void setLives();
};

}  // namespace dt
