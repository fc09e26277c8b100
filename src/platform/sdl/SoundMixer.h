#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

// A decoded sound in the mixer's format: interleaved 16-bit stereo at 44,100 Hz.
struct Sound {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

// A piece of music read a little at a time, in the mixer's format; it starts over by itself at
// its end.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Fills up to `frames` stereo frames; fewer only when it cannot be read any further.
    virtual size_t read(int16_t* out, size_t frames) = 0;
    // Back to the beginning; false when that cannot be done.
    virtual bool rewind() = 0;
};

// Mixes a fixed number of voices, each playing one sound once at its own volume, over one
// looping music stream, into 16-bit stereo with clipping. Knows nothing of the audio device:
// its owner calls mix() from the device's callback and keeps other calls out meanwhile.
class SoundMixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxVolume = 128;

    explicit SoundMixer(int voices);

    int voices() const { return static_cast<int>(voices_.size()); }
    bool busy(int voice) const;
    void start(int voice, std::shared_ptr<const Sound> sound, int volume);
    void halt(int voice);
    void setVolume(int voice, int volume);

    // Takes a new music stream, not yet playing.
    void setMusic(std::unique_ptr<MusicStream> music);
    bool hasMusic() const { return music_ != nullptr; }
    // Plays the music from its beginning.
    void playMusic();
    void haltMusic() { musicOn_ = false; }
    bool musicPlaying() const { return musicOn_; }
    void setMusicVolume(int volume);
    int musicVolume() const { return musicVolume_; }

    // Writes `frames` stereo frames: the music and every busy voice, each at its volume.
    void mix(int16_t* out, size_t frames);

private:
    struct Voice {
        std::shared_ptr<const Sound> sound;
        size_t at = 0;  // the next sample
        int volume = kMaxVolume;
    };
    static int clampVolume(int volume);

    std::vector<Voice> voices_;
    std::unique_ptr<MusicStream> music_;
    bool musicOn_ = false;
    int musicVolume_ = kMaxVolume;
    std::vector<int32_t> sum_;
    std::vector<int16_t> musicBuffer_;
};

}  // namespace dt
