// Rumble through SDL.
#include "platform/sdl/SdlHaptics.h"

#include <algorithm>

namespace dt {

void SdlHaptics::open() {
    // Set before the search, so a failed start or an empty result is final and later calls return
    // at once.
    if (opened_) return;
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) return;
    init_ = true;
    // The first controller that can rumble ends the loop; the others are closed again.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) controller_ = c;
        else if (c) SDL_GameControllerClose(c);
    }
    // Runs only when no controller was kept, so at most one device is held.
    for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
        else if (h) SDL_HapticClose(h);
    }
}

// Devices are closed before their subsystems quit, and the quit runs only if the start succeeded.
SdlHaptics::~SdlHaptics() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    if (init_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

// The effect number sets the length: 30 gives 120 ms, 0 is raised to 1 for 4 ms, and 500 is cut to
// 100 for 400 ms.
void SdlHaptics::play(int effect) {
    // Effect numbers name short buzzes; on a controller they all become one short rumble.
    Uint32 ms = static_cast<Uint32>(std::clamp(effect, 1, 100) * 4);
    open();
    if (controller_) SDL_GameControllerRumble(controller_, 0x8000, 0x8000, ms);
    else if (haptic_) SDL_HapticRumblePlay(haptic_, 0.5f, ms);
}

}  // namespace dt
