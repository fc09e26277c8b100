// The sound, music and vibration switches: on the options screen and placed on the play screen
// as the in-play options panel places them.
#include "play/PlayTestSupport.h"
#include "screens/Switch.h"

namespace dt::test {
namespace {

struct SwitchCase {
    const char* screen;
    const char* kind;
    const char* indicator;
    const char* key;
    int before;
    bool click;        // sound_button heard
    double gain;       // sound_background's gain afterwards, -1 when untouched
    bool vibrates;     // haptic effect 45 played
};
inline void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.screen << " " << c.kind << " from " << c.before;
}

// Opens `screen` with the switch of the case on it; returns the switch.
Instance* openWithSwitch(PlayRun& run, const SwitchCase& c) {
    if (std::string(c.screen) == "rOption") {
        run.h->engine().gotoScreen("rOption");
        run.h->step();
        return run.first(c.kind);
    }
    run.enterAndPlay(4);
    run.g().play = 0;  // the open panel holds the level: a tap on it is no miss
    Instance* s = run.h->engine().create(c.kind, 100, 400);
    run.h->engine().create(c.indicator, 148, 400);
    return s;
}

class SwitchToggle : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchToggle, TogglesClicksAppliesAndSavesAtOnce) {
    const SwitchCase c = GetParam();
    PlayRun run;
    run.toStart();
    const SwitchKind* kind = SwitchKind::find(c.kind);
    ASSERT_NE(kind, nullptr);
    run.g().*(kind->value) = c.before;
    Instance* sw = openWithSwitch(run, c);
    ASSERT_NE(sw, nullptr);
    Instance* ind = run.first(c.indicator);
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->frame, c.before);
    run.h->audio.played.clear();
    run.h->audio.gains.clear();
    run.h->haptics.effects.clear();
    const size_t savesBefore = run.saves().size();

    run.h->press(sw->x, sw->y);
    run.h->step();
    EXPECT_DOUBLE_EQ(sw->xscale, 0.9);
    EXPECT_DOUBLE_EQ(ind->xscale, 0.9);
    run.h->release(sw->x, sw->y);
    run.h->step();

    const int after = 1 - c.before;
    EXPECT_EQ(run.g().*(kind->value), after);
    EXPECT_EQ(ind->frame, after);
    EXPECT_DOUBLE_EQ(sw->xscale, 1);
    EXPECT_DOUBLE_EQ(ind->xscale, 1);
    const auto& played = run.h->audio.played;
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound_button"), c.click ? 1 : 0);
    auto gain = run.h->audio.gains.find("sound_background");
    if (c.gain < 0) {
        EXPECT_EQ(gain, run.h->audio.gains.end());
    } else {
        ASSERT_NE(gain, run.h->audio.gains.end());
        EXPECT_DOUBLE_EQ(gain->second, c.gain);
    }
    EXPECT_EQ(run.h->haptics.effects, c.vibrates ? std::vector<int>{45} : std::vector<int>{});
    // Written at once, alone, in its own open and close.
    ASSERT_EQ(run.saves().size(), savesBefore + 1);
    EXPECT_EQ(run.saves().back(), c.key);
    EXPECT_EQ(run.saved(c.key), std::to_string(after));
}

// With sound on every switch clicks except the sound switch going off; with sound off only
// the sound switch going on is heard.
const SwitchCase kSwitchCases[] = {
    {"rOption", "oSound", "oSonidoT", "sonido", 1, false, -1, false},
    {"rOption", "oSound", "oSonidoT", "sonido", 0, true, -1, false},
    {"rOption", "oMusic", "oMusicT", "musica", 1, true, 0, false},
    {"rOption", "oMusic", "oMusicT", "musica", 0, true, 100, false},
    {"rOption", "oVibrate", "oVibrateT", "vibrar", 0, true, -1, true},
    {"rOption", "oVibrate", "oVibrateT", "vibrar", 1, true, -1, false},
    {"rPlay", "oSound", "oSonidoT", "sonido", 1, false, -1, false},
    {"rPlay", "oSound", "oSonidoT", "sonido", 0, true, -1, false},
    {"rPlay", "oMusic", "oMusicT", "musica", 1, true, 0, false},
    {"rPlay", "oMusic", "oMusicT", "musica", 0, true, 100, false},
    {"rPlay", "oVibrate", "oVibrateT", "vibrar", 0, true, -1, true},
    {"rPlay", "oVibrate", "oVibrateT", "vibrar", 1, true, -1, false},
};
INSTANTIATE_TEST_SUITE_P(BothScreens, SwitchToggle, ::testing::ValuesIn(kSwitchCases));

TEST(Switch, MusicOffSilencesTheMusicThatPlaysWithoutStoppingIt) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(3);
    // The options panel's menu button leaves the music playing.
    run.h->engine().gotoScreen("rOption");
    run.h->step();
    ASSERT_TRUE(run.h->audio.isPlaying("sound_background"));
    run.h->audio.played.clear();
    run.h->tap(run.first("oMusic")->x, run.first("oMusic")->y);
    EXPECT_TRUE(run.h->audio.isPlaying("sound_background"));
    EXPECT_DOUBLE_EQ(run.h->audio.gains["sound_background"], 0);
    run.h->tap(run.first("oMusic")->x, run.first("oMusic")->y);
    EXPECT_TRUE(run.h->audio.isPlaying("sound_background"));
    EXPECT_DOUBLE_EQ(run.h->audio.gains["sound_background"], 100);
    // Nothing was started again either.
    EXPECT_EQ(std::count(run.h->audio.played.begin(), run.h->audio.played.end(),
                         "sound_background"),
              0);
}

TEST(Switch, SlidingOffRestoresBothAndChangesNothing) {
    PlayRun run;
    run.toStart();
    run.h->engine().gotoScreen("rOption");
    run.h->step();
    Instance* sw = run.first("oVibrate");
    Instance* ind = run.first("oVibrateT");
    run.h->press(sw->x, sw->y);
    run.h->step();
    run.h->move(sw->x, sw->y + 300);
    run.h->step();
    EXPECT_DOUBLE_EQ(sw->xscale, 1);
    EXPECT_DOUBLE_EQ(ind->xscale, 1);
    run.h->release(sw->x, sw->y + 300);
    run.h->step();
    EXPECT_EQ(run.g().vibrar, 1);
    EXPECT_EQ(run.saved("vibrar"), "");
}

TEST(Switch, IndicatorsShowTheSavedSettingsWhenTheScreenOpens) {
    PlayRun run;
    run.save.write("save.ini", newGameSave("[GLOBALES]\nsonido=0\nmusica=1\nvibrar=0\n"));
    run.toStart();
    run.h->engine().gotoScreen("rOption");
    run.h->step();
    EXPECT_EQ(run.first("oSonidoT")->frame, 0);
    EXPECT_EQ(run.first("oMusicT")->frame, 1);
    EXPECT_EQ(run.first("oVibrateT")->frame, 0);
}

}  // namespace
}  // namespace dt::test
