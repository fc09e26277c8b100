// Winning a level: a first play through the start screen's Play button, and a replay.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

// Checks a first play frame by frame: score, counters and sound around the fifth find, then the
// full list of writes to the save file. The save list is compared at the end, so an added or
// reordered write anywhere in the level fails the test.
TEST(Win, FirstPlayScoresCountsSideBySideAndSavesInOrder) {
    PlayRun run;
    run.toStart();
    Instance* play = run.first("oPlay");
    ASSERT_NE(play, nullptr);
    run.h->tap(play->x, play->y);
    ASSERT_TRUE(run.h->runUntil(10, [&] { return run.h->screen() == "rPlay"; }));
    EXPECT_EQ(run.g().level, 1);
    EXPECT_EQ(run.g().lives, 3);
    run.waitForPlay();

    // The second argument of mark is true for differences 1 and 3 and false for 2 and 4, so both
    // forms of the tap are used. Each find leaves two o0 instances, which gives 8 after four
    // finds.
    for (int d = 1; d <= 4; ++d) run.tapAndSettle(run.mark(d, d % 2 == 1));
    EXPECT_EQ(run.count("o0"), 8);
    EXPECT_EQ(run.g().score, 4 * 88);
    EXPECT_EQ(run.g().ok, 4);

    run.tap(run.mark(5, false));
    // The fifth pair is found at once; the find is registered on the next frame.
    EXPECT_EQ(run.count("o0"), 10);
    EXPECT_TRUE(run.events("Win").empty());
    run.h->step();
    EXPECT_EQ(run.events("Win"), std::vector<std::string>{"1"});
    EXPECT_EQ(run.g().back, 99);
    EXPECT_EQ(run.g().play, 0);
    EXPECT_EQ(run.count("oFalse1") + run.count("oFalse2"), 0);
    ASSERT_NE(run.first("oWinF"), nullptr);
    EXPECT_EQ(run.first("oWinF")->frame, 1);
    EXPECT_EQ(run.count("oFondo"), 1);
    EXPECT_EQ(run.g().nivel[1], 2);
    EXPECT_EQ(run.g().up, 1);
    EXPECT_FALSE(run.h->audio.isPlaying("sound_background"));
    EXPECT_EQ(run.count("oScore1"), 1);
    EXPECT_EQ(run.count("oScore2"), 1);
    // Read just before a single step, so the difference is what one frame adds.
    const int before = run.g().score;
    run.h->step();
    EXPECT_EQ(run.g().score, before + 16);  // both counts add 8 on the same frame

    ASSERT_TRUE(run.h->runUntil(100, [&] { return run.count("oWin") == 1; }));
    EXPECT_EQ(run.first("oWin")->frame, 1);
    EXPECT_EQ(run.count("oWinF"), 0);
    // Only the first entry names std::pair; the element type is deduced from it and the other
    // braces convert to it.
    for (auto [kind, y] : {std::pair{"oNext", 335}, {"oLevels", 415}, {"oMenu", 495}}) {
        Instance* b = run.first(kind);
        ASSERT_NE(b, nullptr) << kind;
        EXPECT_EQ(b->x, 240);
        EXPECT_EQ(b->y, y);
    }
    EXPECT_EQ(run.count("oRetry"), 0);
    // The level has moved on in memory while the file still holds 1, so the two are checked
    // separately.
    EXPECT_EQ(run.g().level, 2);
    EXPECT_EQ(run.g().back, 0);
    EXPECT_EQ(run.saved("level"), "1");  // only the save-everything step writes it
    run.h->step();

    // An ordinary find makes two writes, the found objects first and the score after them. The
    // fifth adds "01 up" in between and then one score write for each of the two counts.
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back("objetos ok");
        expected.push_back("marcador");
    }
    // The win itself is saved at once, before any point count ends.
    expected.insert(expected.end(), {"objetos ok", "01 up", "marcador", "marcador"});
    expected.push_back("marcador level review pantallas up lose objetos 01 +299");
    EXPECT_EQ(run.saves(), expected);
    EXPECT_EQ(run.saved("level"), "2");
    EXPECT_EQ(run.saved("ok"), "5");
    EXPECT_EQ(run.saved("up"), "1");
    EXPECT_EQ(run.saved("01"), "2");
    // Four finds gave 4 * 88 = 352; the other 288 came from the fifth find onwards.
    EXPECT_EQ(run.saved("marcador"), "640");

    Instance* next = run.first("oNext");
    run.h->tap(next->x, next->y);
    ASSERT_TRUE(run.h->runUntil(5, [&] { return run.count("oShowLevel") == 1; }));
    EXPECT_EQ(run.h->screen(), "rPlay");
    EXPECT_EQ(run.g().level, 2);
}

// Status 2 set before entering makes this a replay. Score, ok, up and the found count must then
// stay as they were, while level still goes from 3 to 4.
TEST(Win, ReplayOfACompletedLevelScoresNothingButAdvances) {
    PlayRun run;
    run.toStart();
    run.g().nivel[3] = 2;
    run.g().score = 1000;
    run.enterAndPlay(3);
    for (int d = 1; d <= 5; ++d) run.tapAndSettle(run.mark(d));
    EXPECT_EQ(run.events("Win"), std::vector<std::string>{"3"});
    EXPECT_EQ(run.g().score, 1000);
    EXPECT_EQ(run.g().ok, 0);
    EXPECT_EQ(run.g().up, 0);
    EXPECT_EQ(run.g().cell(3, kRowFoundCount), 0);
    EXPECT_EQ(run.count("oScore1") + run.count("oScore2"), 0);
    ASSERT_TRUE(run.h->runUntil(100, [&] { return run.count("oWin") == 1; }));
    EXPECT_EQ(run.g().level, 4);
    EXPECT_EQ(run.g().nivel[3], 2);
    run.h->step();
    // Each find still writes "objetos ok", but no score or "01 up" style entry appears between
    // them.
    std::vector<std::string> expected(5, "objetos ok");
    expected.push_back("marcador level review pantallas up lose objetos 01 +299");
    EXPECT_EQ(run.saves(), expected);
}

// Cells count from 0 and marks from 1, so cells 1 and 3 are differences 2 and 4. They come back as
// 2 * 2 = 4 o0 instances with no oTrue instance left for them, and marks 1, 3 and 5 bring the
// count to five.
TEST(Win, ALevelLeftWithTwoFindsRestoresThemAndWinsWithTheOtherThree) {
    PlayRun run;
    run.toStart();
    run.g().setCell(5, 1, 1);
    run.g().setCell(5, 3, 1);
    run.g().setCell(5, kRowFoundCount, 2);
    run.enterAndPlay(5);
    EXPECT_EQ(run.count("o0"), 4);
    EXPECT_EQ(
        run.count("oTrue2") + run.count("oTrue22") + run.count("oTrue4") + run.count("oTrue44"), 0);
    for (int d : {1, 3, 5}) run.tapAndSettle(run.mark(d));
    EXPECT_EQ(run.events("Win"), std::vector<std::string>{"5"});
    EXPECT_EQ(run.g().cell(5, kRowFoundCount), 5);
}

}  // namespace
}  // namespace dt::test
