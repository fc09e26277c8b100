// Mixing the voices and the music.
#include "platform/sdl/SoundMixer.h"

#include <algorithm>

namespace dt {

// Adds the music and the voices in 32-bit sums and clips the result to 16 bits. start() puts a
// sound on a voice, and mix() moves it forward and clears it at its end, which frees the voice for
// busy(). Voice numbers out of range are ignored, and there is always at least one voice.
SoundMixer::SoundMixer(int voices) : voices_(static_cast<size_t>(std::max(voices, 1))) {}

int SoundMixer::clampVolume(int volume) { return std::clamp(volume, 0, kMaxVolume); }

bool SoundMixer::busy(int voice) const {
    if (voice < 0 || voice >= voices()) return false;
    const Voice& v = voices_[static_cast<size_t>(voice)];
    return v.sound && v.at < v.sound->samples.size();
}

void SoundMixer::start(int voice, std::shared_ptr<const Sound> sound, int volume) {
    if (voice < 0 || voice >= voices()) return;
    voices_[static_cast<size_t>(voice)] = Voice{std::move(sound), 0, clampVolume(volume)};
}

void SoundMixer::halt(int voice) {
    if (voice >= 0 && voice < voices()) voices_[static_cast<size_t>(voice)] = Voice{};
}

void SoundMixer::setVolume(int voice, int volume) {
    if (voice >= 0 && voice < voices()) voices_[static_cast<size_t>(voice)].volume = clampVolume(volume);
}

void SoundMixer::setMusic(std::unique_ptr<MusicStream> music) {
    music_ = std::move(music);
    // The new stream stays silent until playMusic() has rewound it.
    musicOn_ = false;
}

void SoundMixer::playMusic() { musicOn_ = music_ && music_->rewind(); }

void SoundMixer::setMusicVolume(int volume) { musicVolume_ = clampVolume(volume); }

void SoundMixer::mix(int16_t* out, size_t frames) {
    const size_t n = frames * 2;
    sum_.assign(n, 0);
    if (musicOn_ && music_) {
        musicBuffer_.resize(n);
        size_t got = music_->read(musicBuffer_.data(), frames);
        if (got < frames) musicOn_ = false;  // a stream that broke off stays silent
        // Volume 64 of 128 halves a sample: 10000 becomes 5000.
        for (size_t i = 0; i < got * 2; ++i) sum_[i] += musicBuffer_[i] * musicVolume_ / kMaxVolume;
    }
    for (Voice& v : voices_) {
        if (!v.sound) continue;
        const std::vector<int16_t>& s = v.sound->samples;
        size_t take = std::min(n, s.size() - std::min(v.at, s.size()));
        for (size_t i = 0; i < take; ++i) sum_[i] += s[v.at + i] * v.volume / kMaxVolume;
        v.at += take;
        if (v.at >= s.size()) v = Voice{};
    }
    // Clipping comes after all sources are added: 30000 and 10000 make 40000, written as 32767
    // instead of wrapping to a negative sample.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace dt
