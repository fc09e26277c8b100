#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace dt {

// Plays effects (Mix_Chunk, one channel each, by priority) and the looping music (Mix_Music)
// from assets/sounds/NAME.ogg. Without an audio device every call quietly does nothing.
// Opened in the background, the device comes up on a thread of its own: effects asked for
// meanwhile are dropped, the music asked for starts once it is open.
class SdlAudio : public Audio {
public:
    SdlAudio(const std::string& assetDir, int channels = 16, bool inBackground = false);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False while a background open is still under way.
    bool deviceOpen() { return settle(); }

    void play(const std::string& name, int priority) override;
    void playLooping(const std::string& name) override;
    bool isPlaying(const std::string& name) const override;
    void setGain(const std::string& name, double gain) override;
    void stop(const std::string& name) override;

private:
    struct Channel {
        std::string name;
        int priority = 0;
    };

    bool openDevice();
    // True when the device is open; finishes a background open that has come through.
    bool settle();
    Mix_Chunk* chunk(const std::string& name);
    int freeChannel(int priority);
    static int volume(double gain);
    std::string path(const std::string& name) const;

    std::string dir_;
    int wanted_;
    bool open_ = false;
    bool opening_ = false;  // a background open not yet settled
    // An SDL thread rather than std::thread: SDL frees its per-thread state (the error
    // buffer the device open fills) only for threads it started itself.
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> opened_{false};
    std::atomic<bool> openedOk_{false};
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (said once)
    std::map<std::string, double> gains_;
    std::vector<Channel> channels_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::set<std::string> looping_;
};

}  // namespace dt
