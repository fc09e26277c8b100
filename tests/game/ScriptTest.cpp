// The headless script language: commands, expectations and their failures.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestGame.h"

namespace dt {
namespace {

using test::TestGame;

// Returns the script's exit status; what it wrote to the error stream is copied out only when the
// caller passes a message.
int run(Harness& h, const std::string& script, std::string* message = nullptr) {
    std::ostringstream err;
    int status = runScript(h, script, "", err);
    if (message) *message = err.str();
    return status;
}

TEST(Script, ExpectationsThatHoldExitZero) {
    TestGame t;
    Harness& h = t.start();
    // At 60 frames a second, 3s is 180 frames, well past the start screen's arrival at frame 120.
    // Neither set nor expect lets a frame pass, so the count below is exactly 180.
    EXPECT_EQ(run(h, "wait 3s   # long enough for the loading screen\n"
                     "expect screen rStart\nexpect level 1\nexpect nivel 300 1\n"
                     "expect grid 0 5 0\nset level 17\nexpect level 17\n"),
              0);
    EXPECT_EQ(h.engine().frameNumber(), 180);
}

TEST(Script, FirstFailedExpectationExitsOneAndNamesIt) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 10\nexpect screen rStart\n", "line 2: expected screen rStart, the game shows rLoading"},
        {"wait 3\nexpect level 5\nexpect level 1\n", "line 2: expected level 5, got 1"},
        {"expect nonsense 1\n", "line 1: no field named nonsense"},
        {"wait soon\n", "line 1: wait needs frames or seconds"},
        {"tap 10\n", "line 1: tap needs X Y"},
        {"fly 1 2\n", "line 1: unknown command fly"},
        {"shot ../../etc/x\n", "line 1: shot needs a plain file name"},
        // Numbers that do not fit a whole-number field, NaN, and a screen that does not exist.
        {"expect grid 1e300 0 0\n", "line 1: expect grid needs COLUMN ROW VALUE"},
        {"set level 1e300\n", "line 1: set level needs a value"},
        {"set level nan\n", "line 1: set level needs a value"},
        {"expect level -inf\n", "line 1: expect level needs a value"},
        {"tap 10 2x\n", "line 1: tap needs X Y"},
        {"wait nans\n", "line 1: wait needs frames or seconds"},
        {"wait 1e300s\n", "line 1: wait needs frames or seconds"},
        {"goto rNowhere\n", "line 1: no screen named rNowhere"},
    };
    // Each script gets a fresh game, so its frame counts start from 0. In the second case the last
    // expectation would hold, yet the status stays 1 because of the failed line before it.
    for (const Case& c : cases) {
        TestGame t;
        Harness& h = t.start();
        std::string message;
        EXPECT_EQ(run(h, c.script, &message), 1) << c.script;
        // A search, not an equality: the table needs to hold only the telling part of each
        // message.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(Script, UnansweredDialogHoldsTheGameAndAnswerReleasesIt) {
    TestGame t;
    Harness& h = t.startAndLoad();
    // Two flags, because yes alone could not tell an answer of no from no answer at all. The
    // callback refers to both, so they must outlive the dialog.
    bool answered = false, yes = false;
    h.engine().question("Exit Game?", [&](bool y) {
        answered = true;
        yes = y;
    });
    // While the dialog is open, steps leave the engine's tick where it was; only the answer calls
    // the callback.
    const int64_t tick = h.engine().tick();
    h.steps(30);
    EXPECT_FALSE(answered);
    EXPECT_EQ(h.engine().tick(), tick);
    EXPECT_EQ(run(h, "answer no\nwait 1\n"), 0);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(yes);
}

TEST(Startup, MissingAssetStopsTheGameWithAMessageNamingTheFile) {
    // A copy of the asset folder, made of links, with one file left out.
    namespace fs = std::filesystem;
    // Paths are relative to the asset folder, in the same form as rel below, and are also what the
    // error text must contain.
    const char* leftOut[] = {"sounds/sound_error.ogg", "levels/catalogue.txt", "newgame.ini",
                             "settings.ini"};
    for (const char* missing : leftOut) {
        test::TempDir assets;
        // The iterator gives a folder before its contents, so every link finds its parent folder
        // already made. Folders are real and only files are links, which lets a single file be
        // left out without touching the real assets.
        for (const auto& entry : fs::recursive_directory_iterator(test::assetDir())) {
            fs::path rel = fs::relative(entry.path(), test::assetDir());
            fs::path to = fs::path(assets.path()) / rel;
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else if (rel != missing) {
                fs::create_symlink(entry.path(), to);
            }
        }
        test::TempDir save;
        // Declared after both temporary folders, the harness is destroyed before they are.
        HarnessOptions o;
        o.saveDir = save.path();
        o.assetDir = assets.path();
        Harness h(o);
        EXPECT_FALSE(h.start());
        EXPECT_NE(h.error().find(missing), std::string::npos) << h.error();
    }
}

}  // namespace
}  // namespace dt

namespace dt {
namespace {

using test::TestGame;

// Does the same as run() above under another name: both unnamed namespaces in dt are one and the
// same within a source file, so a second run() with these parameters would be a redefinition.
int runText(Harness& h, const std::string& script, std::string* message = nullptr) {
    std::ostringstream err;
    int status = runScript(h, script, "", err);
    if (message) *message = err.str();
    return status;
}

TEST(ScriptKinds, TapAKindCountAndDialogs) {
    std::string message;
    TestGame t;
    Harness& h = t.start();
    // 130 frames pass the loading screen, which ends at 120. The last line reads the field called
    // no, a count, and must not be taken for the start of "expect no dialog".
    EXPECT_EQ(runText(h, "wait 130\nexpect count oOptions 1\nexpect count oSound 0\n"
                         "tap oOptions   # its centre, wherever the layout puts it\n"
                         "wait 2\nexpect screen rOption\nexpect count oSound 1\n"
                         "expect no dialog\ntap obj_back\nwait 2\nexpect screen rStart\n"
                         "tap obj_back\nwait 1\nexpect dialog Exit Game?\nexpect no 0\n", &message),
              0)
        << message;
}

TEST(ScriptKinds, FailuresNameWhatWasWrong) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 130\ntap oNothing\n", "line 2: tap oNothing: no oNothing on screen rStart"},
        {"wait 130\nexpect count oPlay 2\n", "line 2: expected 2 oPlay, the game has 1"},
        {"wait 130\nexpect count oPlay\n", "line 2: expect count needs KIND N"},
        {"wait 130\nexpect dialog Exit Game?\n", "line 2: expected dialog 'Exit Game?', none"},
        {"wait 130\ntap obj_back\nwait 1\nexpect no dialog\n", "line 4: expected no dialog, one asks: Exit"},
        {"wait 130\ntap obj_back\nwait 1\nexpect dialog Exit?\n",
         "line 4: expected dialog 'Exit?', the dialog says 'Exit Game?'"},
    };
    // These scripts wait 130 frames first, so that the start screen with its buttons is up and the
    // failure comes from the line under test.
    for (const Case& c : cases) {
        TestGame t;
        Harness& h = t.start();
        std::string message;
        EXPECT_EQ(runText(h, c.script, &message), 1) << c.script;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(ScriptKinds, DialogTextKeepsItsLineBreaks) {
    TestGame t;
    Harness& h = t.start();
    h.steps(130);
    // In the scripts above # begins a comment, but here it belongs to the question, so expect
    // dialog has to take the rest of its line as text.
    h.engine().question("Can you help us? #Rate this game", [](bool) {});
    EXPECT_EQ(runText(h, "expect dialog Can you help us? #Rate this game\n"), 0);
}

// A goto or set on the first frame waits for the start-up: the loader would otherwise set
// its defaults over the value, and the play screen would start without a level.
TEST(ScriptKinds, GotoAndSetBeforeStartUpWaitForIt) {
    TestGame t;
    Harness& h = t.start();
    // A new game's tuto is 1, so reading back 0 shows that the loader did not run after the set.
    // Play becomes 1 only once the play screen has had time to start, hence the two seconds.
    EXPECT_EQ(runText(h, "set tuto 0\nexpect tuto 0\ngoto rPlay\nwait 1\nexpect screen rPlay\n"
                         "wait 2s\nexpect play 1\n"),
              0);
    EXPECT_GE(h.engine().frameNumber(), 120);
}

}  // namespace
}  // namespace dt
