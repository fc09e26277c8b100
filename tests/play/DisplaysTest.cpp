// What the play screen's displays, its level banner and the result panel tell the player:
// the level, the lives left as slots that empty in place, the outcome and the points earned.
#include <gtest/gtest.h>

#include "play/PlayTestSupport.h"
#include "play/PlayWords.h"
#include "play/oInfo.h"
#include "play/oResultInfo.h"
#include "support/RecordingRenderer.h"

namespace dt::test {
namespace {

// A play run whose frames are recorded.
struct Shown : PlayRun {
    explicit Shown(const std::string& language = "en") : PlayRun(OsType::Android, language) {
        // The recorder is a member of this struct and does not exist yet while the PlayRun base is
        // constructed. It is therefore hooked in here, and the harness is built anew so that it
        // draws to it.
        options.renderer = &screen;
        h = std::make_unique<Harness>(options);
    }
    void lose() {
        // Three misses use up the three lives a level starts with.
        for (int i = 0; i < 3; ++i) tapAndSettle(missPoint(*this));
    }
    void win() {
        for (int d = 1; d <= 5; ++d) tapAndSettle(mark(d));
    }
    void toPanel() {
        // The ASSERT leaves only this helper, so a test goes on even if the panel never came; the
        // extra step then lets the panel go through another frame.
        ASSERT_TRUE(h->runUntil(600, [&] { return count("oWin") == 1; }));
        h->step();
    }
    oResultInfo* words() { return h->engine().first<oResultInfo>(); }
    RecordingRenderer screen;
};

TEST(Displays, LivesAreThreeSlotsThatEmptyInPlace) {
    Shown run;
    run.toStart();
    run.enterAndPlay(4);
    // Reads the frames of the drawn life sprites in drawing order: 0 is a life left, 1 an emptied
    // slot. The slots empty from the last one backwards.
    auto slots = [&] {
        std::vector<int> frames;
        for (const auto& s : run.screen.drawn("spr_life")) frames.push_back(s.frame);
        return frames;
    };
    EXPECT_EQ(slots(), (std::vector<int>{0, 0, 0}));
    const auto before = run.screen.drawn("spr_life");
    run.tapAndSettle(missPoint(run));
    EXPECT_EQ(slots(), (std::vector<int>{0, 0, 1}));
    run.tapAndSettle(missPoint(run));
    EXPECT_EQ(slots(), (std::vector<int>{0, 1, 1}));
    const auto after = run.screen.drawn("spr_life");
    ASSERT_EQ(after.size(), 3u);
    for (size_t i = 0; i < after.size(); ++i) {  // the slots stay where they were
        EXPECT_DOUBLE_EQ(after[i].x, before[i].x);
        EXPECT_DOUBLE_EQ(after[i].y, before[i].y);
    }
}

TEST(Displays, TheLevelIsNamedOnTheBannerAndForTheWholeLevel) {
    Shown run("ru");
    run.toStart();
    run.enter(12);
    run.h->steps(5);
    // The banner writes the word and the number as two texts, whereas the display checked further
    // down writes "Уровень 12" as one.
    EXPECT_TRUE(run.screen.wrote("Уровень"));  // on the banner's ribbon
    EXPECT_TRUE(run.screen.wrote("12"));
    run.waitForPlay();
    // Long after the banner has gone the name must still be drawn, which shows that it comes from
    // the permanent display.
    run.h->steps(60);
    EXPECT_EQ(run.count("oShowLevel"), 0);
    EXPECT_TRUE(run.screen.wrote("Уровень 12"));
    EXPECT_TRUE(run.screen.wrote("0/5"));
}

TEST(ResultPanel, AFirstWinSaysSoWithTheLevelAndItsPoints) {
    Shown run("de");
    run.toStart();
    run.enterAndPlay(3);
    const int scoreBefore = run.g().score;
    run.win();
    run.toPanel();
    ASSERT_NE(run.words(), nullptr);
    EXPECT_TRUE(run.words()->showsPoints());
    // Five finds at 88 points make 440, and the 200 for completing the level bring it to 640.
    EXPECT_EQ(run.words()->earned(), 5 * 88 + 200);
    EXPECT_EQ(run.g().score - scoreBefore, 640);
    EXPECT_TRUE(run.screen.wrote("Level 3"));  // not the advanced level 4
    EXPECT_TRUE(run.screen.wrote("Level geschafft!"));
    EXPECT_TRUE(run.screen.wrote("+640 Punkte"));
}

TEST(ResultPanel, ALossSaysSoAndCountsTheFindsOfThisPlay) {
    Shown run("ja");
    run.toStart();
    run.enterAndPlay(5);
    // One find before the three misses: its 88 points stay earned even though the level is lost,
    // and no completion bonus is added.
    run.tapAndSettle(run.mark(2));
    run.lose();
    run.toPanel();
    // A loss leaves the current level at 5, unlike a win, which advances it.
    EXPECT_EQ(run.g().level, 5);
    EXPECT_TRUE(run.screen.wrote("レベル 5"));
    EXPECT_TRUE(run.screen.wrote("ライフ切れ"));
    EXPECT_TRUE(run.screen.wrote("+88 ポイント"));
}

TEST(ResultPanel, AReplayOfACompletedLevelEarnsNothingAndShowsNoPoints) {
    Shown run;
    run.toStart();
    // Marks level 6 as already completed. This has to happen before the level is entered and won,
    // since a first win would earn points.
    run.g().nivel[6] = 2;
    run.enterAndPlay(6);
    run.win();
    run.toPanel();
    EXPECT_FALSE(run.words()->showsPoints());
    EXPECT_EQ(run.words()->earned(), 0);
    EXPECT_TRUE(run.screen.wrote("Level 6"));
    EXPECT_TRUE(run.screen.wrote("Level complete!"));
    // Looks through all recorded texts, so a points line drawn anywhere on the screen would fail.
    for (const auto& t : run.screen.texts) EXPECT_EQ(t.text.find("points"), std::string::npos);
}

TEST(ResultPanel, ButtonsShowTheirWordInThePlayersLanguage) {
    Shown run("fr");
    run.toStart();
    run.enterAndPlay(7);
    run.lose();
    run.toPanel();
    for (const char* button : {"oRetry", "oLevels", "oMenu"}) {
        ASSERT_NE(run.first(button), nullptr) << button;
        EXPECT_EQ(run.first(button)->frame, 6) << button;  // French
    }
}

struct PointsCase {
    int idioma, points;
    const char* text;
};

TEST(PlayWords, PointsTakeTheirLanguagesPlural) {
    // Russian (4) has three forms: 21 takes the singular, 264 the form for endings 2 to 4, and 0,
    // 640, 11 and 12 the third, the last two despite their endings. The indices 9 and -1 fall back
    // to English.
    const PointsCase cases[] = {
        {0, 640, "+640 points"},  {0, 1, "+1 point"},       {4, 640, "+640 очков"},
        {4, 264, "+264 очка"},    {4, 21, "+21 очко"},      {4, 11, "+11 очков"},
        {4, 12, "+12 очков"},     {4, 0, "+0 очков"},       {3, 88, "+88 Punkte"},
        {5, 88, "+88 分"},        {9, 88, "+88 points"},    {-1, 176, "+176 points"},
    };
    for (const PointsCase& c : cases) EXPECT_EQ(PlayWords::points(c.idioma, c.points), c.text);
    // The number stands between two characters in Chinese, so the level text cannot be built as a
    // word followed by a number for every language.
    EXPECT_EQ(PlayWords::level(5, 12), "第 12 关");
    EXPECT_EQ(PlayWords::level(8, 12), "レベル 12");
}

}  // namespace
}  // namespace dt::test
