// The device back key by mode, and the question that ends the game.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

TEST(BackKey, DuringPlayStopsTheMusicAndLeavesForTheStartScreen) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    ASSERT_TRUE(run.h->audio.isPlaying("sound_background"));
    run.h->back();
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rStart");
    EXPECT_FALSE(run.h->audio.isPlaying("sound_background"));
}

TEST(BackKey, WhileALevelEndIsShownDoesNothing) {
    PlayRun run;
    run.toStart();
    run.g().setCell(1, kRowMisses, 2);
    run.enterAndPlay(1);
    run.tap(missPoint(run));
    ASSERT_EQ(run.g().back, 99);
    run.h->back();
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rPlay");
    ASSERT_TRUE(run.h->runUntil(100, [&] { return run.count("oWin") == 1; }));
    run.h->back();  // the result panel has set mode 0
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rStart");
}

struct ExitCase {
    bool viaButton;
    bool yes;
};
inline void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << (c.viaButton ? "button" : "back key") << (c.yes ? ", yes" : ", no");
}

class ExitGame : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitGame, AsksAndEndsOnlyOnYes) {
    const ExitCase c = GetParam();
    PlayRun run;
    run.toStart();
    run.g().level = 42;
    if (c.viaButton) {
        Instance* back = run.first("obj_back");
        run.h->tap(back->x, back->y);
    } else {
        run.h->back();
    }
    run.h->step();
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(), "Exit Game?");
    run.h->queueAnswer(c.yes);
    run.h->step();
    EXPECT_EQ(run.h->engine().ended(), c.yes);
    EXPECT_EQ(run.events("Exit"),
              c.yes ? std::vector<std::string>{"42"} : std::vector<std::string>{});
    EXPECT_EQ(run.h->screen(), "rStart");
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitGame,
                         ::testing::Values(ExitCase{true, true}, ExitCase{true, false},
                                           ExitCase{false, true}, ExitCase{false, false}));

TEST(BackKey, DuringTheTutorialEndsItForGood) {
    PlayRun run;
    run.toStart();
    run.g().tuto = 1;
    run.enter(1);
    run.h->step();
    EXPECT_EQ(run.g().back, 2);
    EXPECT_EQ(run.count("oShowLevel"), 0);
    run.h->back();
    run.h->step();
    EXPECT_EQ(run.g().tuto, 0);
    EXPECT_EQ(run.g().back, 0);
    EXPECT_EQ(run.saved("tuto"), "0");
    EXPECT_EQ(run.count("oShowLevel"), 1);  // the level started again without the tutorial
}

TEST(BackKey, MenuScreensLeadBackToTheStartScreen) {
    for (const char* screen : {"rLevel", "rOption", "rStat", "rMore", "rPub"}) {
        PlayRun run;
        run.toStart();
        run.h->engine().gotoScreen(screen);
        run.h->back();
        run.h->step();
        EXPECT_EQ(run.h->screen(), "rStart") << screen;
    }
}

// Before, the back key did nothing on the featured-game screen that a launch with the network
// up shows first.
TEST(BackKey, LeavesTheFeaturedGameForTheStartScreen) {
    PlayRun run;
    run.options.network = true;
    run.h = std::make_unique<Harness>(run.options);
    ASSERT_TRUE(run.h->start());
    ASSERT_TRUE(run.h->runUntil(200, [&] { return run.h->screen() == "rPub"; }));
    run.h->back();
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rStart");
}

// Every menu screen has its back button in the one place, clear of the title plate, and it
// leads to the start screen.
TEST(BackButton, StandsInOnePlaceOnEveryMenuScreenAndLeadsHome) {
    for (const char* screen : {"rLevel", "rOption", "rStat", "rMore"}) {
        PlayRun run;
        run.toStart();
        Instance* home = run.first("obj_back");
        const double homeX = home->x, homeY = home->y;
        run.h->engine().gotoScreen(screen);
        run.h->step();
        Instance* back = run.first("obj_back");
        ASSERT_NE(back, nullptr) << screen;
        EXPECT_DOUBLE_EQ(back->x, homeX) << screen;
        EXPECT_DOUBLE_EQ(back->y, homeY) << screen;
        if (Instance* cartel = run.first("oCartel")) {
            // The plate's picture has a 10 px transparent margin around the plate itself.
            const RectF b = back->bounds(), plate = cartel->bounds();
            EXPECT_LE(b.y + b.h, plate.y + 10) << screen;
        }
        run.h->tap(back->x, back->y);
        run.h->step();
        EXPECT_EQ(run.h->screen(), "rStart") << screen;
    }
}

}  // namespace
}  // namespace dt::test
