#pragma once
#include <SDL.h>

#include <vector>

#include "platform/Input.h"
#include "platform/sdl/Letterbox.h"

namespace dt {

// The input edge: turns SDL events into the game's input. The mouse and the first finger act as
// one finger; Escape, Backspace and the Android back key are the back key; closing the window
// ends the game. Positions arrive in screen units, since the window's renderer has a logical
// size and SDL maps mouse and touch events into it (fingers as fractions of the screen); the
// letterbox gives back the window pixels they came from, the raw position.
class SdlInput {
public:
    // Handles one event; appends what it means for the game to `out`.
    void handle(const SDL_Event& e, const Letterbox& box, std::vector<InputEvent>& out);
    bool quitRequested() const { return quit_; }

private:
    static InputEvent make(InputEvent::Type type, double x, double y, const Letterbox& box);
    // Remembers where the held finger is.
    InputEvent track(InputEvent ev);
    // Ends a held press whose release the window will not see, off the screen, so that it
    // neither finds nor misses but every release handler still runs.
    void letGo(std::vector<InputEvent>& out);

    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    Touch last_;
    bool quit_ = false;
};

}  // namespace dt
