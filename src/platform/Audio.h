#pragma once
#include <string>

namespace dt {

// Plays the game's sounds (assets/sounds/NAME.ogg) and its looping music.
class Audio {
public:
    virtual ~Audio() = default;
    // Plays an effect once; a higher priority may take a channel from a lower one.
    virtual void play(const std::string& name, int priority) = 0;
    // Starts a sound looping (the background music).
    virtual void playLooping(const std::string& name) = 0;
    virtual bool isPlaying(const std::string& name) const = 0;
    // Sets a playing sound's gain at once: 0 silent, 100 full.
    virtual void setGain(const std::string& name, double gain) = 0;
    virtual void stop(const std::string& name) = 0;
};

}  // namespace dt
