// Sound through SDL_mixer on the dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlAudio.h"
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
    SdlAudio audio(dir.path(), 4, /*inBackground=*/true);
    audio.playLooping("sound_background");
    audio.setGain("sound_background", 50);
    audio.play("low", 1);  // dropped or played, never a crash
    EXPECT_TRUE(audio.isPlaying("sound_background"));
    for (int i = 0; i < 2000 && !audio.deviceOpen(); ++i) SDL_Delay(1);
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.stop("sound_background");
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, BackgroundOpenLeftAtOnceClosesCleanly) {
    SdlAudio audio(dir.path(), 4, /*inBackground=*/true);
    audio.playLooping("sound_background");
}

TEST_F(SdlAudioTest, MusicLoopsUntilStopped) {
    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_FALSE(audio.isPlaying("sound_background"));
    audio.playLooping("sound_background");
    EXPECT_TRUE(audio.isPlaying("sound_background"));
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.setGain("sound_background", 50);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.setGain("sound_background", 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.setGain("sound_background", 100);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.stop("sound_background");
    EXPECT_FALSE(audio.isPlaying("sound_background"));
    EXPECT_FALSE(Mix_PlayingMusic());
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

}  // namespace
}  // namespace dt
