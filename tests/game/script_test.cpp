// The headless script language: commands, expectations and their failures.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestGame.h"

namespace dt {
namespace {

using test::TestGame;

// Runs short scripts against a headless game and checks the exit status and the error text, then
// checks that startup fails when an asset is absent. The script tests go through one helper, which
// hands back the error text only when the caller passes a place for it; status 0 means that the
// lines held, 1 that one failed. Each test or table case builds its own game, so none inherits
// another's level or frame count. The startup test skips the helper and builds a Harness directly
// on a trimmed asset folder.
int run(Harness& h, const std::string& script, std::string* message = nullptr) {
    std::ostringstream err;
    int status = runScript(h, script, "", err);
    if (message) *message = err.str();
    return status;
}

TEST(Script, ExpectationsThatHoldExitZero) {
    TestGame t;
    Harness& h = t.start();
    EXPECT_EQ(run(h, "wait 3s   # long enough for the loading screen\n"
                     "expect screen rStart\nexpect level 1\nexpect nivel 300 1\n"
                     "expect grid 0 5 0\nset level 17\nexpect level 17\n"),
              0);
    // Only the wait moves time: 3 s at 60 frames a second is 180 frames, and the expect and set
    // lines add none.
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
    };
    for (const Case& c : cases) {
        TestGame t;
        Harness& h = t.start();
        std::string message;
        EXPECT_EQ(run(h, c.script, &message), 1) << c.script;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(Script, UnansweredDialogHoldsTheGameAndAnswerReleasesIt) {
    TestGame t;
    Harness& h = t.startAndLoad();
    bool answered = false, yes = false;
    h.engine().question("Exit Game?", [&](bool y) {
        answered = true;
        yes = y;
    });
    // Read after the dialog opens, so an equal tick after 30 steps shows that the dialog stops the
    // game's clock.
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
    const char* leftOut[] = {"sounds/sound_error.ogg", "levels/catalogue.txt", "newgame.ini",
                             "settings.ini"};
    for (const char* missing : leftOut) {
        test::TempDir assets;
        for (const auto& entry : fs::recursive_directory_iterator(test::assetDir())) {
            fs::path rel = fs::relative(entry.path(), test::assetDir());
            fs::path to = fs::path(assets.path()) / rel;
            // A folder is visited before its contents, so it exists by the time a link is put in
            // it.
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else if (rel != missing) {
                fs::create_symlink(entry.path(), to);
            }
        }
        test::TempDir save;
        HarnessOptions o;
        o.saveDir = save.path();
        o.assetDir = assets.path();
        // Declared after both temporary folders, so it is destroyed before them.
        Harness h(o);
        EXPECT_FALSE(h.start());
        EXPECT_NE(h.error().find(missing), std::string::npos) << h.error();
    }
}

}  // namespace
}  // namespace dt
