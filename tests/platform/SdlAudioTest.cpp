// Sound through the game's mixer on the dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SoundFile.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const char* name : {"low", "high", "other"})
            dir.write(std::string("sounds/") + name + ".ogg", testing::silentWav(30));
        // Music is streamed, so it must be a real Ogg file: the game's own.
        dir.write("sounds/sound_background.ogg",
                  testing::readFile(std::string(DT_SOURCE_ASSETS) + "/sounds/sound_background.ogg"));
    }
    testing::TempDir dir;
};

TEST_F(SdlAudioTest, HigherPriorityTakesABusyChannel) {
    SdlAudio audio(dir.path(), 2);
    ASSERT_TRUE(audio.deviceOpen());
    audio.play("low", 1);
    audio.play("low", 1);
    EXPECT_TRUE(audio.isPlaying("low"));
    audio.play("other", 0);  // lower: no channel for it
    EXPECT_FALSE(audio.isPlaying("other"));
    audio.play("other", 1);  // equal: none either
    EXPECT_FALSE(audio.isPlaying("other"));
    audio.play("high", 5);
    EXPECT_TRUE(audio.isPlaying("high"));
    EXPECT_TRUE(audio.isPlaying("low"));  // one of the two still plays
    audio.play("high", 5);
    EXPECT_FALSE(audio.isPlaying("low"));
    audio.stop("high");
    EXPECT_FALSE(audio.isPlaying("high"));
}

// Opened in the background, the device comes up on its own; the music and gain asked for
// meanwhile hold once it is open.
TEST_F(SdlAudioTest, BackgroundOpenStartsTheMusicAskedForMeanwhile) {
    SdlAudio audio(dir.path(), 4, SdlAudio::Open::InBackground);
    audio.playLooping("sound_background");
    audio.setGain("sound_background", 50);
    audio.play("low", 1);  // dropped or played, never a crash
    EXPECT_TRUE(audio.isPlaying("sound_background"));
    for (int i = 0; i < 2000 && !audio.deviceOpen(); ++i) SDL_Delay(1);
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicVolume(), SoundMixer::kMaxVolume / 2);
    audio.stop("sound_background");
    EXPECT_FALSE(audio.musicPlaying());
}

// Opened when asked (after the window's first frame): nothing opens before, and the music
// asked for meanwhile starts once the device is open.
TEST_F(SdlAudioTest, OpenWhenAskedWaitsForTheAskAndKeepsTheMusicAskedFor) {
    SdlAudio audio(dir.path(), 4, SdlAudio::Open::WhenAsked);
    audio.playLooping("sound_background");
    SDL_Delay(50);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    audio.openInBackground();
    audio.openInBackground();  // once is enough
    for (int i = 0; i < 2000 && !audio.deviceOpen(); ++i) SDL_Delay(1);
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(audio.musicPlaying());
    SdlAudio never(dir.path(), 4, SdlAudio::Open::WhenAsked);  // closed without being asked
}

TEST_F(SdlAudioTest, BackgroundOpenLeftAtOnceClosesCleanly) {
    SdlAudio audio(dir.path(), 4, SdlAudio::Open::InBackground);
    audio.playLooping("sound_background");
}

TEST_F(SdlAudioTest, MusicLoopsUntilStopped) {
    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_FALSE(audio.isPlaying("sound_background"));
    audio.playLooping("sound_background");
    EXPECT_TRUE(audio.isPlaying("sound_background"));
    EXPECT_TRUE(audio.musicPlaying());
    audio.setGain("sound_background", 50);
    EXPECT_EQ(audio.musicVolume(), SoundMixer::kMaxVolume / 2);
    audio.setGain("sound_background", 0);
    EXPECT_EQ(audio.musicVolume(), 0);
    audio.setGain("sound_background", 100);
    EXPECT_EQ(audio.musicVolume(), SoundMixer::kMaxVolume);
    audio.stop("sound_background");
    EXPECT_FALSE(audio.isPlaying("sound_background"));
    EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(SdlAudioTest, MissingSoundPlaysNothing) {
    SdlAudio audio(dir.path());
    audio.play("absent", 10);
    EXPECT_FALSE(audio.isPlaying("absent"));
}

TEST_F(SdlAudioTest, WithoutADeviceOnlyTheLoopingStateIsKept) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio(dir.path());
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(audio.deviceOpen());
    audio.play("low", 1);
    EXPECT_FALSE(audio.isPlaying("low"));
    audio.playLooping("sound_background");
    audio.setGain("sound_background", 30);
    EXPECT_TRUE(audio.isPlaying("sound_background"));
    audio.stop("sound_background");
    EXPECT_FALSE(audio.isPlaying("sound_background"));
}

// Every sound of the game decodes into the mixer's format; a damaged file is refused with
// its reason, and playing it does nothing.
TEST_F(SdlAudioTest, GameSoundsDecodeAndDamagedOnesAreRefused) {
    for (const char* name : {"sound_button", "sound_correct", "sound_error", "sound_lose",
                             "sound_victory"}) {
        std::string error;
        std::shared_ptr<const Sound> s =
            loadSound(std::string(DT_SOURCE_ASSETS) + "/sounds/" + name + ".ogg", error);
        ASSERT_TRUE(s) << name << ": " << error;
        EXPECT_GT(s->frames(), SoundMixer::kRate / 20u) << name;
        EXPECT_EQ(s->samples.size() % 2, 0u);
    }
    std::string music = testing::readFile(std::string(DT_SOURCE_ASSETS) + "/sounds/sound_background.ogg");
    dir.write("sounds/cut.ogg", music.substr(0, music.size() / 3));
    dir.write("sounds/noise.ogg", std::string(4000, 'x'));
    dir.write("sounds/empty.ogg", "");
    for (const char* name : {"noise", "empty", "absent"}) {
        std::string error;
        EXPECT_FALSE(loadSound(dir.path() + "/sounds/" + name + ".ogg", error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_FALSE(openMusic(dir.path() + "/sounds/noise.ogg", error));
    // Music cut short still plays what it holds, round and round.
    std::unique_ptr<MusicStream> cut = openMusic(dir.path() + "/sounds/cut.ogg", error);
    ASSERT_TRUE(cut) << error;
    std::vector<int16_t> buffer(2 * 4096);
    size_t total = 0;
    for (int i = 0; i < 400; ++i) total += cut->read(buffer.data(), 4096);
    EXPECT_EQ(total, 400u * 4096);

    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.deviceOpen());
    audio.play("noise", 5);
    EXPECT_FALSE(audio.isPlaying("noise"));
}

// Closing while a sound and the music play returns at once, and the calls after it do nothing.
TEST_F(SdlAudioTest, CloseSilencesAtOnce) {
    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.deviceOpen());
    audio.playLooping("sound_background");
    audio.play("low", 1);
    Uint64 start = SDL_GetTicks64();
    audio.close();
    EXPECT_LT(SDL_GetTicks64() - start, 1000u);
    EXPECT_FALSE(audio.deviceOpen());
    audio.play("low", 1);
    EXPECT_FALSE(audio.isPlaying("low"));
}

TEST_F(SdlAudioTest, SilenceHaltsEverythingAndLeavesTheLoopingState) {
    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.deviceOpen());
    audio.playLooping("sound_background");
    audio.play("low", 1);
    ASSERT_TRUE(audio.isPlaying("low"));
    audio.silence();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_FALSE(audio.isPlaying("low"));
    SdlAudio opening(dir.path(), 4, SdlAudio::Open::InBackground);
    opening.silence();  // an open under way is not waited for, nor harmed
}

}  // namespace
}  // namespace dt
