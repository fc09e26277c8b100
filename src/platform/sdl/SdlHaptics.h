#pragma once
#include <SDL.h>

#include "platform/Services.h"

namespace dt {

// Haptic effects through the first game controller or haptic device that can rumble; with none
// attached every effect quietly does nothing.
class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void play(int effect) override;
    bool hasDevice() const { return controller_ || haptic_; }

private:
    bool init_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace dt
