// Misses, the loss, and the taps that must cost nothing.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

// Three misses alternate between the copies and use up the three lives. The upper point is tapped
// twice, so a spot that already carries a cross still counts as a miss.
TEST(Miss, ThirdMissLosesAfterTheMissIsSavedAndRetryGivesThreeLives) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(2);
    // missPoint searches around the marks of g().level, so the level has to be set first.
    const Point upper = missPoint(run, true);
    const Point lower = missPoint(run, false);

    run.tap(upper);
    EXPECT_EQ(run.g().lives, 2);
    ASSERT_EQ(run.count("oX"), 2);
    std::vector<Instance*> crosses = run.h->engine().instances("oX");
    EXPECT_EQ(crosses[0]->y, upper.y);
    // One miss draws two crosses, the second at the same place in the other copy, 304 units away.
    // The tapped copy comes first, so after the lower tap crosses[3] is the partner above. The
    // pair gives a single vibration.
    EXPECT_EQ(crosses[1]->y, upper.y + 304);
    EXPECT_EQ(run.h->haptics.effects, std::vector<int>{45});

    run.tap(lower);
    crosses = run.h->engine().instances("oX");
    ASSERT_EQ(crosses.size(), 4u);
    EXPECT_EQ(crosses[3]->y, lower.y - 304);
    run.tap(upper);
    EXPECT_EQ(run.g().lives, 0);
    EXPECT_EQ(run.g().cell(2, kRowMisses), 3);
    EXPECT_EQ(run.g().no, 3);
    EXPECT_EQ(run.g().lose, 1);
    EXPECT_EQ(run.events("Miss"), (std::vector<std::string>{"2", "2", "2"}));
    EXPECT_EQ(run.events("Lose"), std::vector<std::string>{"2"});
    EXPECT_EQ(run.g().back, 99);
    EXPECT_EQ(run.g().win, 0);
    ASSERT_NE(run.first("oWinF"), nullptr);
    EXPECT_EQ(run.first("oWinF")->frame, 0);
    EXPECT_EQ(run.first("oWinF")->x, 230);
    EXPECT_EQ(run.count("oFalse1"), 1);  // the miss areas stay, ignoring releases
    // The whole list is compared, so a surplus or reordered save fails too: each miss writes its
    // own pair of keys, and the loss follows separately.
    EXPECT_EQ(run.saves(),
              (std::vector<std::string>{"objetos no", "objetos no", "objetos no", "lose"}));

    run.tap(upper);  // play is 0 now
    EXPECT_EQ(run.g().lives, 0);
    ASSERT_TRUE(run.h->runUntil(100, [&] { return run.count("oWin") == 1; }));
    EXPECT_EQ(run.first("oWin")->frame, 0);
    EXPECT_EQ(run.count("oRetry"), 1);
    EXPECT_EQ(run.count("oNext"), 0);
    EXPECT_EQ(run.g().level, 2);

    Instance* retry = run.first("oRetry");
    run.h->tap(retry->x, retry->y);
    ASSERT_TRUE(run.h->runUntil(5, [&] { return run.count("oShowLevel") == 1; }));
    // Retry clears the three stored misses along with refilling the lives; otherwise the replay
    // would start with the old count.
    EXPECT_EQ(run.g().lives, 3);
    EXPECT_EQ(run.g().cell(2, kRowMisses), 0);
}

TEST(Miss, OnACompletedLevelCostsALifeButCountsNoStatistics) {
    PlayRun run;
    run.toStart();
    // Set before entering, so the level already counts as completed when play starts.
    run.g().nivel[4] = 2;
    run.enterAndPlay(4);
    for (int i = 0; i < 3; ++i) run.tap(missPoint(run));
    // The level's own miss count still rises to 3 and is saved each time; only the totals and the
    // Miss event are held back, while the Lose event is still sent.
    EXPECT_EQ(run.g().cell(4, kRowMisses), 3);
    EXPECT_EQ(run.g().no, 0);
    EXPECT_EQ(run.g().lose, 0);
    EXPECT_TRUE(run.events("Miss").empty());
    EXPECT_EQ(run.events("Lose"), std::vector<std::string>{"4"});
    EXPECT_EQ(run.saves(), std::vector<std::string>(3, "objetos no"));
}

TEST(Miss, AReleaseDuringTheBannerEndsItAndCostsNothing) {
    PlayRun run;
    run.toStart();
    run.enter(1);
    run.h->steps(3);
    ASSERT_EQ(run.count("oShowLevel"), 1);
    EXPECT_EQ(run.g().play, 0);
    run.tap(missPoint(run));
    EXPECT_EQ(run.g().lives, 3);
    EXPECT_EQ(run.count("oX"), 0);
    // The release ends the banner, but its removal and play 1 are checked one frame later.
    run.h->step();
    EXPECT_EQ(run.count("oShowLevel"), 0);
    EXPECT_EQ(run.g().play, 1);
}

TEST(Miss, AFoundMarkIsFreeDuringItsCountAndAMissAfterwards) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    run.tap(run.mark(1));
    run.tap(run.mark(1, false));  // during the 11 frames of the count
    EXPECT_EQ(run.g().lives, 3);
    EXPECT_EQ(run.g().play, 1);
    // 14 frames outlast the count, so the mark that was free a moment ago now costs a life.
    run.h->steps(14);
    run.tap(run.mark(1));
    EXPECT_EQ(run.g().lives, 2);
    // Both belong to the single find, one per copy; the two later taps add none.
    EXPECT_EQ(run.count("o0"), 2);
}

TEST(Miss, ReleaseOverTwoOverlappingMarksFindsOneDifference) {
    PlayRun run;
    run.toStart();
    // The first level whose marks overlap somewhere in the upper copy.
    const LevelCatalogue& cat = run.h->game().catalogue;
    // 0 means no pair found yet, and each loop stops once it changes.
    int level = 0;
    Point between{};
    for (int lvl = 1; lvl <= kLevelCount && !level; ++lvl) {
        for (int a = 1; a <= 5 && !level; ++a) {
            for (int b = a + 1; b <= 5 && !level; ++b) {
                const Difference& p = cat.at(lvl, a);
                const Difference& q = cat.at(lvl, b);
                if (std::abs(p.x - q.x) < 50 && std::abs(p.y - q.y) < 50) {
                    level = lvl;
                    // With both gaps under 50, the midpoint is less than 25 from either mark on
                    // each axis: x 100 and 140 give 120, 20 from both.
                    between = {(p.x + q.x) / 2, (p.y + q.y) / 2};
                }
            }
        }
    }
    ASSERT_NE(level, 0) << "no level has overlapping marks";
    run.enterAndPlay(level);
    run.tap(between);
    // Two finds would leave four.
    EXPECT_EQ(run.count("o0"), 2);
    EXPECT_EQ(run.g().lives, 3);
    run.h->step();
    EXPECT_EQ(run.g().ok, 1);
}

// Lives at the start of a level, from the lives the previous play left and the level's stored
// misses.
struct LivesCase {
    // The first two are set before the level starts, the last two are expected one frame after.
    int carried, storedMisses, lives, missesAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LivesCase.
inline void PrintTo(const LivesCase& c, std::ostream* os) {
    *os << "carried " << c.carried << ", stored misses " << c.storedMisses;
}

class LivesAtStart : public ::testing::TestWithParam<LivesCase> {};

TEST_P(LivesAtStart, FollowThePreviousPlay) {
    const LivesCase c = GetParam();
    PlayRun run;
    run.toStart();
    run.g().lives = c.carried;
    run.g().setCell(6, kRowMisses, c.storedMisses);
    run.enter(6);
    run.h->step();
    EXPECT_EQ(run.g().lives, c.lives);
    EXPECT_EQ(run.g().cell(6, kRowMisses), c.missesAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, LivesAtStart,
                         ::testing::Values(LivesCase{0, 2, 3, 0},  // after a loss
                                           LivesCase{2, 1, 2, 1},  // left after one miss
                                           LivesCase{3, 0, 3, 0},  // a fresh level
                                           LivesCase{3, 3, 3, 0},  // lost earlier, then a win
                                           LivesCase{1, 3, 3, 0}));

}  // namespace
}  // namespace dt::test
