// Sound through the game's own mixer on SDL's audio device.
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/SoundFile.h"

namespace dt {

// Plays effects and one piece of music through a mixer that SDL's audio callback drains. The
// device may be opened on a thread of its own, which leaves its result in openedOk_ and opened_;
// settle() later joins that thread and moves the result to open_. Playing, stopping and setting
// gains go through settle() first, then change the mixer under a Lock on the device, because the
// callback reads it on another thread. Gains and looping names are noted even while there is no
// device.
SdlAudio::SdlAudio(const std::string& assetDir, int channels, Open open)
    : dir_(assetDir), mixer_(channels), channels_(static_cast<size_t>(mixer_.voices())) {
    if (open == Open::Now) {
        open_ = openDevice();
        return;
    }
    // Until the open comes through, effects are dropped and the music waits for it.
    opening_ = true;
    if (open == Open::InBackground) openInBackground();
}

void SdlAudio::openInBackground() {
    // The device is opened once at most: nothing happens after Open::Now, while the opener runs,
    // or once an attempt has ended.
    if (!opening_ || opener_ || opened_) return;
    opener_ = SDL_CreateThread(
        [](void* self) -> int {
            auto* audio = static_cast<SdlAudio*>(self);
            audio->openedOk_ = audio->openDevice();
            // Set last, because settle() takes it as the sign that openedOk_ and device_ are
            // ready.
            audio->opened_ = true;
            return 0;
        },
        "audio-open", this);
    if (!opener_) {  // no thread to spare: open on this one
        openedOk_ = openDevice();
        opened_ = true;
    }
}

bool SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = SoundMixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // A short buffer: effects sound soon after the tap, and closing has little to drain.
    want.samples = 256;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The device takes the mixer's format as it is; SDL converts to the hardware's own.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        // Balances the SDL_InitSubSystem above, since close() does nothing when the open failed.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback starts with this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    // A stereo frame is two 16-bit samples, 4 bytes, so a buffer of 1024 bytes asks for 256
    // frames.
    static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<int16_t*>(stream),
                                              static_cast<size_t>(bytes) / 4);
}

bool SdlAudio::settle() {
    if (!opening_) return open_;
    // Does not wait for a slow open: the caller is told there is no device yet and carries on.
    if (!opened_) return false;
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    opening_ = false;
    open_ = openedOk_;
    if (!open_) return false;
    // What was asked for while the device was opening.
    std::string music = musicName_;
    // Cleared so that playLooping() takes the name as new and opens its file; with the name left
    // in place it would find no music to play.
    musicName_.clear();
    // Music stopped in the meantime is no longer in looping_ and stays off. opening_ is already
    // false, so the settle() inside playLooping() returns at once.
    if (!music.empty() && looping_.count(music)) playLooping(music);
    return true;
}

SdlAudio::~SdlAudio() { close(); }

void SdlAudio::close() {
    // The thread works on this object, so it has to end before the object can go.
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    // Takes over a result that settle() never collected, so that a device opened late is closed
    // too.
    if (opening_) open_ = openedOk_;
    opening_ = false;
    if (!open_) return;
    open_ = false;
    // Silence, then close: nothing is left to play out.
    SDL_PauseAudioDevice(device_, 1);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::silence() {
    if (opening_ && !opened_) return;
    if (!settle()) return;
    Lock lock(device_);
    for (int i = 0; i < mixer_.voices(); ++i) mixer_.halt(i);
    mixer_.haltMusic();
    SDL_PauseAudioDevice(device_, 1);
}

std::string SdlAudio::path(const std::string& name) const { return dir_ + "/sounds/" + name + ".ogg"; }

int SdlAudio::volume(double gain) {
    // Gains run from 0 to 100 and are clamped: 50 gives half of kMaxVolume, 150 counts as 100 and
    // -5 as 0.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 100.0) / 100.0 * SoundMixer::kMaxVolume));
}

std::shared_ptr<const Sound> SdlAudio::sound(const std::string& name) {
    auto it = sounds_.find(name);
    if (it != sounds_.end()) return it->second;
    std::string error;
    std::shared_ptr<const Sound> s = loadSound(path(name), error);
    if (!s) std::fprintf(stderr, "sound '%s': %s\n", name.c_str(), error.c_str());
    // A failed load is kept as null, so a bad file is tried and reported once.
    sounds_[name] = s;
    return s;
}

// Call with the device locked, as play() does, because this reads and halts voices.
int SdlAudio::freeChannel(int priority) {
    int lowest = -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        int ch = static_cast<int>(i);
        if (!mixer_.busy(ch)) return ch;
        if (lowest < 0 || channels_[i].priority < channels_[lowest].priority) lowest = ch;
    }
    // Only a lower priority gives way. With busy channels at 3, 1 and 2, a new sound of 2 takes
    // the second, while one of 1 is dropped.
    if (lowest >= 0 && channels_[lowest].priority < priority) {
        mixer_.halt(lowest);
        return lowest;
    }
    return -1;
}

void SdlAudio::play(const std::string& name, int priority) {
    if (!settle()) return;
    // Loaded before the lock, so reading a file does not hold up the callback.
    std::shared_ptr<const Sound> s = sound(name);
    if (!s) return;
    Lock lock(device_);
    int ch = freeChannel(priority);
    if (ch < 0) return;
    auto g = gains_.find(name);
    mixer_.start(ch, s, g == gains_.end() ? SoundMixer::kMaxVolume : volume(g->second));
    // The name stays after the effect has run out, which is why isPlaying() also asks whether the
    // voice is busy.
    channels_[ch] = Channel{name, priority};
}

void SdlAudio::playLooping(const std::string& name) {
    // Noted before settle(), which looks here to see whether waiting music is still wanted.
    looping_.insert(name);
    if (!settle()) {
        if (opening_) musicName_ = name;  // started once the device is open
        return;
    }
    std::unique_ptr<MusicStream> music;
    // The same name again keeps the stream already set and only renews its volume and playback;
    // stop() leaves musicName_ alone, so this holds after a stop too.
    bool fresh = musicName_ != name;
    if (fresh) {
        std::string error;
        music = openMusic(path(name), error);
        if (!music) std::fprintf(stderr, "music '%s': %s\n", name.c_str(), error.c_str());
        musicName_ = name;
    }
    auto g = gains_.find(name);
    Lock lock(device_);
    if (fresh) mixer_.setMusic(std::move(music));
    if (!mixer_.hasMusic()) return;
    mixer_.setMusicVolume(g == gains_.end() ? SoundMixer::kMaxVolume : volume(g->second));
    mixer_.playMusic();
}

bool SdlAudio::isPlaying(const std::string& name) const {
    // A looping name counts as playing from the request on, even while the device is still
    // opening.
    if (looping_.count(name)) return true;
    // Asking finishes an open that has come through, as any other call would.
    if (!const_cast<SdlAudio*>(this)->settle()) return false;
    Lock lock(device_);
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].name == name && mixer_.busy(static_cast<int>(i))) return true;
    return false;
}

void SdlAudio::setGain(const std::string& name, double gain) {
    // Kept by name, so it also applies to sounds started later.
    gains_[name] = gain;
    if (!settle()) return;
    Lock lock(device_);
    if (name == musicName_) mixer_.setMusicVolume(volume(gain));
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].name == name) mixer_.setVolume(static_cast<int>(i), volume(gain));
}

void SdlAudio::stop(const std::string& name) {
    // Erased before settle(), or music waiting for the device would start just as it is being
    // stopped.
    looping_.erase(name);
    if (!settle()) return;
    Lock lock(device_);
    if (name == musicName_) mixer_.haltMusic();
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].name != name) continue;
        mixer_.halt(static_cast<int>(i));
        channels_[i] = Channel{};
    }
}

// Asks the mixer itself and, unlike isPlaying(), does not finish a pending open.
bool SdlAudio::musicPlaying() const {
    Lock lock(device_);
    return mixer_.musicPlaying();
}

int SdlAudio::musicVolume() const {
    Lock lock(device_);
    return mixer_.musicVolume();
}

}  // namespace dt
