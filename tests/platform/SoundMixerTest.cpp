// The mixer on buffers, without an audio device: volumes, sums, clipping, voices running out
// and the music going round.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/SoundMixer.h"

namespace dt {
namespace {

// Drives the mixer by asking it for buffers directly and checking single samples, so each expected
// value can be worked out by hand. Samples are interleaved, left then right, so frame n sits at
// out[2n] and out[2n + 1]. Effects are constant sounds started on numbered voices, while music
// comes from a stream that counts upwards, which makes its position visible in the output. Each
// mix call moves the playing sounds forward, so the order of calls within a test matters.
std::shared_ptr<const Sound> constant(int16_t left, int16_t right, size_t frames) {
    auto s = std::make_shared<Sound>();
    for (size_t i = 0; i < frames; ++i) s->samples.insert(s->samples.end(), {left, right});
    return s;
}

// Music counting up 0, 1, 2 ... in both ears, starting over after `length` frames; it stops
// for good after `breaksAfter` frames when that is set.
class Ramp : public MusicStream {
public:
    // A negative `breaksAfter` means the stream never gives out. `length` must be above zero,
    // because the position is taken modulo it.
    Ramp(int length, int breaksAfter = -1) : length_(length), breaksAfter_(breaksAfter) {}
    // Going round happens in here and is not reported. A count below `frames` is returned only
    // when the stream has broken off.
    size_t read(int16_t* out, size_t frames) override {
        size_t n = 0;
        for (; n < frames; ++n, ++read_) {
            if (breaksAfter_ >= 0 && read_ >= breaksAfter_) break;
            out[2 * n] = out[2 * n + 1] = static_cast<int16_t>(at_);
            at_ = (at_ + 1) % length_;
        }
        return n;
    }
    // `read_` is left alone, so a stream that has given out stays silent even after a rewind.
    bool rewind() override {
        at_ = 0;
        return true;
    }

private:
    int length_, breaksAfter_, at_ = 0, read_ = 0;
};

std::vector<int16_t> mix(SoundMixer& m, size_t frames) {
    // The filler is not zero, so samples the mixer failed to write would not pass for silence.
    std::vector<int16_t> out(frames * 2, 12345);
    m.mix(out.data(), frames);
    return out;
}

TEST(SoundMixerTest, SilenceWhenNothingPlays) {
    SoundMixer m(4);
    for (int16_t s : mix(m, 64)) EXPECT_EQ(s, 0);
}

TEST(SoundMixerTest, VoicesAddUpAtTheirVolumesAndClipAtBothEnds) {
    struct Case {
        int16_t a, b;
        int volumeA, volumeB;
        int16_t expected;
    };
    // Half volume turns 1000 into 500. Volume 200 counts as full and -5 as mute, leaving 1000. The
    // sum 60000 does not fit 16 bits and must stop at 32767 rather than wrap to a negative number.
    const Case cases[] = {
        {1000, 2000, SoundMixer::kMaxVolume, SoundMixer::kMaxVolume, 3000},
        {1000, 2000, SoundMixer::kMaxVolume / 2, 0, 500},
        {1000, 2000, 200, -5, 1000},  // volumes outside 0..128 are held to it
        {30000, 30000, SoundMixer::kMaxVolume, SoundMixer::kMaxVolume, 32767},
        {-30000, -30000, SoundMixer::kMaxVolume, SoundMixer::kMaxVolume, -32768},
    };
    for (const Case& c : cases) {
        SoundMixer m(2);
        m.start(0, constant(c.a, c.a, 100), c.volumeA);
        m.start(1, constant(c.b, c.b, 100), c.volumeB);
        std::vector<int16_t> out = mix(m, 10);
        EXPECT_EQ(out[0], c.expected) << c.a << " + " << c.b;
        // Index 19 is the right ear of the tenth and last frame, so both ears and both ends of the
        // buffer are covered.
        EXPECT_EQ(out[19], c.expected) << c.a << " + " << c.b;
    }
}

TEST(SoundMixerTest, AVoiceEndsWithItsSoundAndFreesItself) {
    SoundMixer m(1);
    m.start(0, constant(100, -100, 5), SoundMixer::kMaxVolume);
    EXPECT_TRUE(m.busy(0));
    // Eight frames are asked of a five-frame sound: the rest is silence, and the voice is free as
    // soon as this call returns.
    std::vector<int16_t> out = mix(m, 8);
    EXPECT_EQ(out[8], 100);
    EXPECT_EQ(out[9], -100);
    EXPECT_EQ(out[10], 0);  // the sixth frame: over
    EXPECT_FALSE(m.busy(0));
    m.start(0, constant(7, 7, 3), SoundMixer::kMaxVolume);
    m.halt(0);
    EXPECT_FALSE(m.busy(0));
    EXPECT_EQ(mix(m, 1)[0], 0);
}

TEST(SoundMixerTest, VolumeChangesTakeHoldAtTheNextBuffer) {
    SoundMixer m(1);
    m.start(0, constant(1000, 1000, 100), SoundMixer::kMaxVolume);
    EXPECT_EQ(mix(m, 4)[0], 1000);
    m.setVolume(0, SoundMixer::kMaxVolume / 4);
    // A quarter of 1000. The sound plays on from where it was, without a new start.
    EXPECT_EQ(mix(m, 4)[0], 250);
}

TEST(SoundMixerTest, MusicGoesRoundUnderTheEffects) {
    SoundMixer m(1);
    m.setMusic(std::make_unique<Ramp>(3));
    EXPECT_FALSE(m.musicPlaying());
    // Index 2 is the second frame, where playing music would give 1; the first frame is 0 either
    // way and would prove nothing.
    EXPECT_EQ(mix(m, 2)[2], 0);  // set but not yet played
    m.playMusic();
    m.start(0, constant(10, 20, 100), SoundMixer::kMaxVolume);
    std::vector<int16_t> out = mix(m, 7);
    const int16_t expectedLeft[] = {10, 11, 12, 10, 11, 12, 10};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(out[2 * i], expectedLeft[i]) << "frame " << i;
        EXPECT_EQ(out[2 * i + 1], expectedLeft[i] + 10) << "frame " << i;
    }
    // Seven frames leave the stream at 1, so without the rewind the next sample would be 11.
    m.playMusic();  // from the beginning again
    EXPECT_EQ(mix(m, 1)[0], 10);
    m.haltMusic();
    EXPECT_FALSE(m.musicPlaying());
    // Only the effect is left; music still running would make this 11.
    EXPECT_EQ(mix(m, 1)[0], 10);
}

TEST(SoundMixerTest, MusicAtItsVolumeAndAStreamThatBreaksOffFallsSilent) {
    SoundMixer m(1);
    m.setMusic(std::make_unique<Ramp>(1000, 4));
    m.setMusicVolume(SoundMixer::kMaxVolume / 2);
    m.playMusic();
    std::vector<int16_t> out = mix(m, 6);
    // 3 at half volume is 1.5, and the fraction is dropped.
    EXPECT_EQ(out[6], 1);  // frame 3 reads 3, at half
    EXPECT_EQ(out[8], 0);  // frame 4: the stream gave out
    EXPECT_FALSE(m.musicPlaying());
    EXPECT_EQ(m.musicVolume(), SoundMixer::kMaxVolume / 2);
}

}  // namespace
}  // namespace dt
