// The image-credit button: the four-line message five frames after a tap, its refusals, and the
// pending message that a tap on a photo must not let anything overtake.
#include "play/PlayTestSupport.h"
#include "play/oInf.h"

namespace dt::test {
namespace {

void tapCredit(PlayRun& run) {
    Instance* inf = run.first("oInf");
    run.h->tap(inf->x, inf->y);
}

TEST(Credit, TheMessageNamesLevelSiteAuthorAndPageFiveFramesAfterTheTap) {
    for (int level : {1, 300}) {
        PlayRun run;
        run.toStart();
        run.enterAndPlay(level);
        tapCredit(run);
        EXPECT_EQ(run.g().play, 3);
        run.h->steps(4);
        EXPECT_FALSE(run.h->engine().dialogOpen());
        run.h->step();
        ASSERT_TRUE(run.h->engine().dialogOpen()) << level;
        const Credit* c = run.h->game().credits.at(level);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(run.h->engine().dialog()->text(), "Level: " + std::to_string(level) + "#Web: " +
                                                         c->site + " #Author: " + c->author +
                                                         "#Url: " + c->url);
        // The dialog holds the game; closing it hands the level back.
        run.h->steps(30);
        EXPECT_EQ(run.g().play, 3);
        run.h->engine().answerDialog(true);
        EXPECT_EQ(run.g().play, 1);
    }
}

TEST(Credit, AMissingRowShowsTheLevelAloneAndALevelOutsideTheTableNoDialog) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(7);
    run.h->game().credits = CreditsTable{};
    tapCredit(run);
    run.h->steps(5);
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(), "Level: 7");
    run.h->engine().answerDialog(true);

    run.g().level = 301;
    tapCredit(run);
    run.h->steps(5);
    EXPECT_FALSE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.g().play, 1);
}

TEST(Credit, RefusedWhileTheLevelIsNotPlayableOrWithoutAPressOnIt) {
    PlayRun run;
    run.toStart();
    run.enter(1);
    run.h->steps(3);  // the banner
    tapCredit(run);
    run.waitForPlay();
    run.h->steps(6);
    EXPECT_FALSE(run.h->engine().dialogOpen());

    // Pressed elsewhere and released over it.
    Instance* inf = run.first("oInf");
    run.h->press(inf->x - 100, inf->y);
    run.h->step();
    run.h->move(inf->x, inf->y);
    run.h->step();
    run.h->release(inf->x, inf->y);
    run.h->step();
    run.h->steps(6);
    EXPECT_FALSE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.g().play, 1);
}

// A tap on a photo while the message is pending hands the level back at once; the options
// button may then open its panel. The message must neither open over the panel nor, once
// closed, unfreeze it.
TEST(Credit, APendingMessageOvertakenByTheOptionsPanelStaysAway) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapCredit(run);
    run.tap(missPoint(run));  // play 3: costs nothing and sets 1
    ASSERT_EQ(run.g().play, 1);
    Instance* options = run.first("oPlayOptions");
    run.h->tap(options->x, options->y);
    ASSERT_EQ(run.g().play, 5);
    run.h->steps(5);
    EXPECT_FALSE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.g().play, 5);
    EXPECT_EQ(run.g().lives, 3);
}

// The same with a loss: the message must not hand a lost level back to play, where the miss
// areas would go on taking lives.
TEST(Credit, APendingMessageOvertakenByALossLeavesTheLevelEnded) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    run.tap(missPoint(run));
    run.tap(missPoint(run));
    tapCredit(run);
    run.tap(missPoint(run));  // hands the level back
    run.tap(missPoint(run));  // the third miss: lost
    ASSERT_EQ(run.g().back, 99);
    run.h->steps(5);
    EXPECT_FALSE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.g().play, 0);
    run.tap(missPoint(run));
    EXPECT_EQ(run.g().lives, 0);
    EXPECT_EQ(run.events("Lose").size(), 1u);
}

}  // namespace
}  // namespace dt::test
