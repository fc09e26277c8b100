#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace dt {

// Plays effects (Mix_Chunk, one channel each, by priority) and the looping music (Mix_Music)
// from assets/sounds/NAME.ogg. Without an audio device every call quietly does nothing.
class SdlAudio : public Audio {
public:
    SdlAudio(const std::string& assetDir, int channels = 16);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool deviceOpen() const { return open_; }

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

    Mix_Chunk* chunk(const std::string& name);
    int freeChannel(int priority);
    static int volume(double gain);
    std::string path(const std::string& name) const;

    std::string dir_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (said once)
    std::map<std::string, double> gains_;
    std::vector<Channel> channels_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::set<std::string> looping_;
};

}  // namespace dt
