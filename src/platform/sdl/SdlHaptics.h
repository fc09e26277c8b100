#pragma once
#include <SDL.h>

#include "platform/Services.h"

namespace dt {

// Haptic effects through the first game controller or haptic device that can rumble; with none
// attached every effect quietly does nothing. The devices are looked for on open(), or with
// the first effect, so that the search never delays the first frame.
class SdlHaptics : public Haptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Looks for a device that can rumble (once; later calls do nothing).
    void open();
    void play(int effect) override;
    bool hasDevice() const { return controller_ || haptic_; }

private:
    bool opened_ = false;
    bool init_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace dt
