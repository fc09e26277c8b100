// Launch to the first real screen: defaults, the save file read over them, language,
// the "Idioma" event, the fade-in and the first routing.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "core/oControl.h"
#include "core/oFirst.h"
#include "support/TestGame.h"

namespace dt {
namespace {

using test::TestGame;

TEST(Startup, FirstLaunchWithoutNetworkReadsTheNewGameValuesAndReachesTheStartScreen) {
    TestGame t;
    Harness& h = t.start();
    // The loading screen lasts 120 frames: after 119 the start screen must not be there yet, and
    // one more step brings it.
    h.steps(119);
    EXPECT_NE(h.screen(), "rStart");
    h.step();
    EXPECT_EQ(h.screen(), "rStart");
    const Globals& g = h.g();
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.daygame, 1);
    EXPECT_EQ(g.tuto, 1);
    EXPECT_EQ(g.review, 1);
    // The sum checks five settings at once: as flags of 0 or 1 they add up to 5 only when each is
    // on.
    EXPECT_EQ(g.sonido + g.musica + g.vibrar + g.firsthint + g.firstzoom, 5);
    EXPECT_EQ(g.ok + g.no + g.up + g.lose + g.hint, 0);
    for (int n = 1; n <= kLevelCount; ++n) ASSERT_EQ(g.status(n), 1) << n;
    EXPECT_EQ(g.grid.columns(), 300);
    EXPECT_EQ(g.grid.rows(), 8);
    EXPECT_EQ(h.saveFileText(), "") << "nothing is written without a network";
    // Each trace line starts with its frame number. The value 0 after Idioma is the index of
    // English.
    std::vector<std::string> want = {"0 screen rLoading", "2 event Idioma 0", "120 screen rStart"};
    EXPECT_EQ(h.trace.lines(), want);
}

TEST(Startup, WithTheNetworkUpDaygameAlternatesFromLaunchToLaunch) {
    TestGame t;
    t.options.network = true;
    // The save folder belongs to t and outlives each launch. With no save yet, the new game's 1
    // becomes 2; the next launches read back 2, then 1, and turn them into 1 and 2.
    for (int expected : {2, 1, 2}) {
        Harness& h = t.startAndLoad();
        EXPECT_EQ(h.screen(), "rPub");
        EXPECT_EQ(h.g().daygame, expected);
        EXPECT_NE(h.saveFileText().find("daygame=" + std::to_string(expected) + "\n"),
                  std::string::npos);
    }
}

TEST(Startup, WithoutNetworkDaygameIsNeitherChangedNorWritten) {
    TestGame t;
    t.save.write("save.ini", test::newGameSave("daygame=2\n"));
    // The second launch reads what the first left on disk, so a change that was only written, not
    // shown, would appear there.
    for (int i = 0; i < 2; ++i) {
        Harness& h = t.startAndLoad();
        EXPECT_EQ(h.screen(), "rStart");
        EXPECT_EQ(h.g().daygame, 2);
    }
}

TEST(Startup, DamagedDaygameStillReachesTheFeaturedGame) {
    TestGame t;
    t.options.network = true;
    // 7 is neither of the two values that alternate; the launch turns it into 1, as it does a
    // stored 2, and so brings it back into the cycle.
    t.save.write("save.ini", test::newGameSave("daygame=7\n"));
    Harness& h = t.startAndLoad();
    EXPECT_EQ(h.screen(), "rPub");
    EXPECT_EQ(h.g().daygame, 1);
}

TEST(Startup, LanguageCodeChoosesTheLanguageIndex) {
    struct Case {
        const char* code;
        int index;
    } cases[] = {{"es", 1}, {"pt", 2}, {"de", 3}, {"ru", 4}, {"zh", 5}, {"fr", 6},
                 {"it", 7}, {"ja", 8}, {"en", 0}, {"nl", 0}, {"", 0},  {"PT", 2}};
    // Codes without a translation, such as "nl", and the empty code fall back to 0, English. Case
    // is ignored here, so "PT" gives 2, unlike the check of --lang, which refuses "EN".
    for (const Case& c : cases) EXPECT_EQ(languageIndex(c.code), c.index) << c.code;

    TestGame t;
    t.options.language = "pt";
    Harness& h = t.start();
    // The language event is sent on frame 2, so two steps are enough to see both the index and the
    // event.
    h.steps(2);
    EXPECT_EQ(h.g().idioma, 2);
    ASSERT_EQ(h.analytics.events.size(), 1u);
    EXPECT_EQ(h.analytics.events[0], (std::pair<std::string, std::string>{"Idioma", "2"}));
}

TEST(Startup, StoredValuesReplaceTheDefaultsAndMissingKeysReadAsZero) {
    TestGame t;
    // The key of level 7 is padded to two digits, "07". Level 8 and sonido are left out on
    // purpose: with a save present they read as 0, not as the 1 a new game gives them.
    t.save.write("save.ini", "[GLOBALES]\nlevel=17\nmarcador=640\n07=2\n");
    Harness& h = t.start();
    h.steps(2);
    EXPECT_EQ(h.g().level, 17);
    EXPECT_EQ(h.g().score, 640);
    EXPECT_EQ(h.g().status(7), 2);
    EXPECT_EQ(h.g().status(8), 0);
    EXPECT_EQ(h.g().sonido, 0);
    EXPECT_EQ(h.g().tuto, 0);
}

TEST(Startup, GarbageSaveFileStartsTheGame) {
    // The explicit length keeps the zero bytes inside the first text, which would otherwise end
    // the string: 17 characters and the literal's own terminator make 18.
    const std::string bad[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18),
        "[GLOBALES]\nlevel=99999999999999999999\nok=-5\nmarcador=nan\n",
        "[GLOBALES]\nlevel=3\n[Datos]\nobjetos=300,8:1,2,3\n",
        "[Datos]\nobjetos=10,8:" + std::string(79, '1') + "\n",
        "[GLOBALES]\nlev",
    };
    // A new TestGame for each text gives it a save folder of its own, so nothing repaired or
    // written by one case reaches the next.
    for (const std::string& text : bad) {
        TestGame t;
        t.save.write("save.ini", text);
        Harness& h = t.startAndLoad();
        EXPECT_EQ(h.screen(), "rStart");
        EXPECT_EQ(h.g().grid.columns(), 300);
        EXPECT_EQ(h.g().grid.get(0, 0), 0) << "a progress string that is not 300 x 8 is ignored";
    }
}

TEST(Startup, LoadingImageFadesInOverTwentyFrames) {
    TestGame t;
    Harness& h = t.start();
    auto* first = h.engine().first<oFirst>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->alpha, 0);
    h.steps(19);
    EXPECT_LT(first->alpha, 1);
    h.step();
    EXPECT_DOUBLE_EQ(first->alpha, 1);
    // Fifty frames past the end of the fade, the opacity must have stopped at 1 rather than gone
    // on growing.
    h.steps(50);
    EXPECT_DOUBLE_EQ(first->alpha, 1);
}

TEST(Startup, ControllerTakesItsSettingsByOperatingSystem) {
    struct Case {
        OsType os;
        int showinter, trueinter;
    } cases[] = {{OsType::Android, 240, 20}, {OsType::Windows, 240, 20}, {OsType::Ios, 360, 30}};
    // Only iOS has values of its own; Windows shares Android's. The level count of 300 and the
    // single analytics start are the same on all three.
    for (const Case& c : cases) {
        TestGame t;
        t.options.os = c.os;
        Harness& h = t.start();
        ASSERT_NE(h.game().control, nullptr);
        EXPECT_EQ(h.game().control->showinter, c.showinter);
        EXPECT_EQ(h.game().control->trueinter, c.trueinter);
        EXPECT_EQ(h.game().control->level, 300);
        EXPECT_FALSE(h.device.powerSaving);
        EXPECT_EQ(h.analytics.initCalls, 1);
    }
}

}  // namespace
}  // namespace dt

namespace dt {
namespace {

TEST(Startup, FeaturedGameScreenGivesUpAfterFiveSecondsWithoutAFeaturedGame) {
    test::TestGame t;
    t.options.network = true;
    Harness& h = t.startAndLoad();
    ASSERT_EQ(h.screen(), "rPub");  // entered at frame 120, one frame ago
    // Five seconds are 300 frames. One has passed since the screen was entered, so 298 more make
    // 299, still inside the wait, and the next step completes it.
    h.steps(secondsToFrames(5) - 2);
    EXPECT_EQ(h.screen(), "rPub");
    h.step();
    EXPECT_EQ(h.screen(), "rStart");
}

}  // namespace
}  // namespace dt
