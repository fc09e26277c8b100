// A win reaches the save file when it happens, and a save file from before that, holding a
// level with five finds that was never completed, is repaired at start-up.
#include "core/SaveFile.h"
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

// Plays level 7 on a first play up to its win and stops there, as a player who closes the
// game during the 1.5 s before the result panel.
void winAndQuit(PlayRun& run) {
    run.toStart();
    run.enterAndPlay(7);
    for (int d = 1; d <= 5; ++d) run.tapAndSettle(run.mark(d));
    ASSERT_EQ(run.g().nivel[7], 2);
    ASSERT_EQ(run.count("oWin"), 0);  // the result panel never came
    run.h.reset();
}

void relaunch(PlayRun& run) {
    run.h = std::make_unique<Harness>(run.options);
    run.toStart();
}

TEST(UnsavedWin, AWinIsKeptWhenThePlayerLeavesBeforeTheResultPanel) {
    PlayRun run;
    winAndQuit(run);
    relaunch(run);
    EXPECT_EQ(run.g().nivel[7], 2);
    EXPECT_EQ(run.g().up, 1);
    EXPECT_EQ(run.g().ok, 5);
    EXPECT_EQ(run.g().cell(7, kRowFoundCount), 5);
}

// The old way: the level kept five finds with status 1. Replaying it then counted its finds a
// second time (found count 10, ok and the score twice).
TEST(UnsavedWin, ALevelSavedWithFiveFindsButUnfinishedIsCompletedAtStartUp) {
    PlayRun run;
    run.toStart();
    Globals& g = run.g();
    for (int d = 0; d < 5; ++d) g.setCell(7, d, 1);
    g.setCell(7, kRowFoundCount, 5);
    g.nivel[7] = 1;
    g.ok = 5;
    g.up = 2;
    SaveFile::saveEverything(run.h->game().store, g);
    SaveFile::writeNumbers(run.h->game().store, {{"ok", 5}});
    run.h.reset();

    relaunch(run);
    EXPECT_EQ(run.g().nivel[7], 2);
    EXPECT_EQ(run.g().up, 3);
    EXPECT_EQ(run.saved("07"), "2");
    EXPECT_EQ(run.saved("up"), "3");

    // Its replay, confirmed on the level select, is no first play.
    run.g().pantallas = 1;
    run.h->engine().gotoScreen("rLevel");
    run.h->steps(2);
    EXPECT_EQ(run.count("oCompleted"), 1);
    Instance* thumb = run.first("oMiniLevels7");
    run.h->queueAnswer(true);
    run.h->tap(thumb->x + 70, thumb->y + 40);
    run.h->step();
    ASSERT_EQ(run.h->screen(), "rPlay");
    run.waitForPlay();
    const int score = run.g().score;
    for (int d = 1; d <= 5; ++d) run.tapAndSettle(run.mark(d));
    EXPECT_EQ(run.g().cell(7, kRowFoundCount), 5);
    EXPECT_EQ(run.g().ok, 5);
    EXPECT_EQ(run.g().up, 3);
    EXPECT_EQ(run.g().score, score);
}

TEST(UnsavedWin, ASoundSaveFileIsLeftAsItIs) {
    PlayRun run;
    run.save.write("save.ini", newGameSave("[GLOBALES]\nup=0\n"));
    run.toStart();
    EXPECT_TRUE(run.saves().empty());
}

}  // namespace
}  // namespace dt::test
