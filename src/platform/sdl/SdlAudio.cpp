// Sound through SDL_mixer.
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dt {

SdlAudio::SdlAudio(const std::string& assetDir, int channels, bool inBackground)
    : dir_(assetDir), wanted_(std::max(channels, 1)) {
    if (!inBackground) {
        open_ = openDevice();
        return;
    }
    opening_ = true;
    opener_ = SDL_CreateThread(
        [](void* self) -> int {
            auto* audio = static_cast<SdlAudio*>(self);
            audio->openedOk_ = audio->openDevice();
            audio->opened_ = true;
            return 0;
        },
        "audio-open", this);
    if (!opener_) {  // no thread to spare: open on this one
        opening_ = false;
        open_ = openDevice();
    }
}

bool SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    // A short buffer: effects sound soon after the tap, and closing the device (which lets
    // two buffers drain) takes a few milliseconds rather than fifty.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 256) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(wanted_)));
    return true;
}

bool SdlAudio::settle() {
    if (!opening_) return open_;
    if (!opened_) return false;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    opening_ = false;
    open_ = openedOk_;
    if (!open_) return false;
    // What was asked for while the device was opening.
    std::string music = musicName_;
    musicName_.clear();
    if (!music.empty() && looping_.count(music)) playLooping(music);
    return true;
}

SdlAudio::~SdlAudio() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    if (opening_) open_ = openedOk_;
    if (!open_) return;
    // Silence first, so that closing has nothing left to play out.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::path(const std::string& name) const { return dir_ + "/sounds/" + name + ".ogg"; }

int SdlAudio::volume(double gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 100.0) / 100.0 * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path(name).c_str());
    if (!c) std::fprintf(stderr, "sound '%s': %s\n", name.c_str(), Mix_GetError());
    chunks_[name] = c;
    return c;
}

int SdlAudio::freeChannel(int priority) {
    int lowest = -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        int ch = static_cast<int>(i);
        if (!Mix_Playing(ch)) return ch;
        if (lowest < 0 || channels_[i].priority < channels_[lowest].priority) lowest = ch;
    }
    if (lowest >= 0 && channels_[lowest].priority < priority) {
        Mix_HaltChannel(lowest);
        return lowest;
    }
    return -1;
}

void SdlAudio::play(const std::string& name, int priority) {
    if (!settle()) return;
    Mix_Chunk* c = chunk(name);
    if (!c) return;
    int ch = freeChannel(priority);
    if (ch < 0) return;
    auto g = gains_.find(name);
    Mix_Volume(ch, g == gains_.end() ? MIX_MAX_VOLUME : volume(g->second));
    if (Mix_PlayChannel(ch, c, 0) < 0) return;
    channels_[ch] = Channel{name, priority};
}

void SdlAudio::playLooping(const std::string& name) {
    looping_.insert(name);
    if (!settle()) {
        if (opening_) musicName_ = name;  // started once the device is open
        return;
    }
    if (musicName_ != name) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path(name).c_str());
        musicName_ = name;
        if (!music_) std::fprintf(stderr, "music '%s': %s\n", name.c_str(), Mix_GetError());
    }
    if (!music_) return;
    auto g = gains_.find(name);
    Mix_VolumeMusic(g == gains_.end() ? MIX_MAX_VOLUME : volume(g->second));
    Mix_PlayMusic(music_, -1);
}

bool SdlAudio::isPlaying(const std::string& name) const {
    if (looping_.count(name)) return true;
    // Asking finishes an open that has come through, as any other call would.
    if (!const_cast<SdlAudio*>(this)->settle()) return false;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].name == name && Mix_Playing(static_cast<int>(i))) return true;
    return false;
}

void SdlAudio::setGain(const std::string& name, double gain) {
    gains_[name] = gain;
    if (!settle()) return;
    if (name == musicName_) Mix_VolumeMusic(volume(gain));
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].name == name) Mix_Volume(static_cast<int>(i), volume(gain));
}

void SdlAudio::stop(const std::string& name) {
    looping_.erase(name);
    if (!settle()) return;
    if (name == musicName_) Mix_HaltMusic();
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].name != name) continue;
        Mix_HaltChannel(static_cast<int>(i));
        channels_[i] = Channel{};
    }
}

}  // namespace dt
