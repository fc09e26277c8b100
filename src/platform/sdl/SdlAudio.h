#pragma once
#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/SoundMixer.h"

namespace dt {

// Plays effects (one voice each, by priority) and the looping music from
// assets/sounds/NAME.ogg through a mixer of its own on SDL's audio device. Without an audio
// device every call quietly does nothing. Opened in the background, the device comes up on a
// thread of its own: effects asked for meanwhile are dropped, the music asked for starts once
// it is open.
class SdlAudio : public Audio {
public:
    enum class Open {
        Now,           // in the constructor
        InBackground,  // on a thread started by the constructor
        WhenAsked,     // on a thread started by openInBackground()
    };
    SdlAudio(const std::string& assetDir, int channels = 16, Open open = Open::Now);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts opening the device on a thread of its own, once (Open::WhenAsked).
    void openInBackground();
    // False while a background open is still under way.
    bool deviceOpen() { return settle(); }
    // Silences and closes the device; later calls do nothing. Closing lets SDL's audio thread
    // wait two buffers (about 12 ms) and waits for a background open to finish.
    void close();
    // Silences at once whatever plays, without waiting: for a process about to end, whose
    // device the system closes with it. A background open still under way is left to go on.
    void silence();

    void play(const std::string& name, int priority) override;
    void playLooping(const std::string& name) override;
    bool isPlaying(const std::string& name) const override;
    void setGain(const std::string& name, double gain) override;
    void stop(const std::string& name) override;

    // What the mixer plays now (for tests): the music and its volume, 0 to 128.
    bool musicPlaying() const;
    int musicVolume() const;

private:
    struct Channel {
        std::string name;
        int priority = 0;
    };
    // Holds the device's callback off while the mixer changes.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) {
            if (device_) SDL_LockAudioDevice(device_);
        }
        ~Lock() {
            if (device_) SDL_UnlockAudioDevice(device_);
        }

    private:
        SDL_AudioDeviceID device_;
    };

    bool openDevice();
    // True when the device is open; finishes a background open that has come through.
    bool settle();
    std::shared_ptr<const Sound> sound(const std::string& name);
    int freeChannel(int priority);
    static int volume(double gain);
    std::string path(const std::string& name) const;
    static void fill(void* self, Uint8* stream, int bytes);

    std::string dir_;
    SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool open_ = false;
    bool opening_ = false;  // a background open not yet settled
    // An SDL thread rather than std::thread: SDL frees its per-thread state (the error
    // buffer the device open fills) only for threads it started itself.
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> opened_{false};
    std::atomic<bool> openedOk_{false};
    std::map<std::string, std::shared_ptr<const Sound>> sounds_;  // null: could not be loaded (said once)
    std::map<std::string, double> gains_;
    std::vector<Channel> channels_;
    std::string musicName_;
    std::set<std::string> looping_;
};

}  // namespace dt
