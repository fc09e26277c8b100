#pragma once
#include "platform/Input.h"

namespace dt {

class Renderer;

// Something a service lays over the game (the desktop's house ads): stepped every frame,
// drawn after everything else, and offered each input event before the game.
class Overlay {
public:
    virtual ~Overlay() = default;
    // True when the overlay takes the event (the game then never sees it).
    virtual bool input(const InputEvent& ev) = 0;
    // Once per frame, dialogs or not.
    virtual void step() = 0;
    virtual void draw(Renderer& r) = 0;
};

}  // namespace dt
