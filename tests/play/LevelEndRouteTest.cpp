// The level-end route: which step follows a won or lost level, with the fake ad services
// answering as each row needs.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

// Each row sets up the state at the end of a level and names the one controller timer, 2 to 5,
// that must be armed for it. The test copies the row into the globals and the fake ad services,
// ends the level with a single release, checks the timers, then runs them out and follows the step
// to the result panel. A separate test at the end takes the ad-due flag as the launch leaves it
// instead of setting it.
struct RouteCase {
    const char* name;
    bool won;
    int publi, review;
    bool network, interReady, video;
    int iturno;
    int timer;  // the controller timer the route arms
};
// GoogleTest finds this overload by the argument's type and prints the row's name in failures
// instead of its raw bytes.
inline void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class LevelEndRoute : public ::testing::TestWithParam<RouteCase> {};

// Ends level 8 with one release: the fifth find or the third miss.
void endLevel(PlayRun& run, bool won) {
    // The cells are written before the level is entered, so it opens one release from its end:
    // four differences found and no misses for a win, or none found and two misses for a loss.
    for (int d = 1; d <= 4; ++d) run.g().setCell(8, d - 1, won ? 1 : 0);
    run.g().setCell(8, kRowMisses, won ? 0 : 2);
    run.enterAndPlay(8);
    run.tap(won ? run.mark(5) : missPoint(run));
    // A find is registered on the frame after the tap, so a win needs one more step before the
    // level has ended.
    if (won) run.h->step();
}

TEST_P(LevelEndRoute, ArmsOneTimerAndLeadsToTheResultPanel) {
    const RouteCase c = GetParam();
    PlayRun run;
    run.toStart();
    run.h->device.network = c.network;
    run.h->ads.status = c.interReady ? "Ready" : "Not Ready";
    run.h->videoAds.isAvailable = c.video;
    run.g().review = c.review;
    run.g().iturno = c.iturno;
    // Any value but 0 would do: it lets the check after an ad see the counter being reset.
    run.g().cinter = 5;
    run.g().publi = c.publi;  // after the launch's ad-due timer has fired
    endLevel(run, c.won);
    ASSERT_EQ(run.g().back, 99);
    // Looking at all four timers shows that the expected one is armed and also that no second step
    // is waiting.
    for (int t : {2, 3, 4, 5}) {
        EXPECT_EQ(run.control().timerLeft(t), t == c.timer ? 90 : 0) << "timer " << t;
    }
    run.h->steps(90);
    switch (c.timer) {
        case 2:
            EXPECT_EQ(run.h->ads.calls.back(), "show");
            // iturno counts the interstitials shown, and a video sets it back to 0.
            EXPECT_EQ(run.g().iturno, c.iturno + 1);
            break;
        case 3:
            EXPECT_EQ(run.h->videoAds.calls.back(), "show zone-interstitial");  // the zone `ainter`
            EXPECT_EQ(run.g().iturno, 0);
            break;
        case 4:
            ASSERT_TRUE(run.h->engine().dialogOpen());
            EXPECT_EQ(run.h->engine().dialog()->text(), "Did you like this game?");
            // Answers the rating question with no, so that the dialog closes and the route can go
            // on.
            run.h->queueAnswer(false);
            break;
    }
    if (c.timer == 2 || c.timer == 3) {
        EXPECT_EQ(run.g().publi, 0);
        EXPECT_EQ(run.g().cinter, 0);
        EXPECT_EQ(run.control().timerLeft(0), secondsToFrames(run.control().showinter));
    }
    // Frames from the timer firing to the panel: timer 5 opens it at once, the rating takes 11
    // more and an ad 15, which makes 90, 101 or 105 after the level's end.
    const int panelAfter = c.timer == 5 ? 0 : c.timer == 4 ? 11 : 15;
    run.h->steps(panelAfter);
    EXPECT_EQ(run.count("oWin"), 1);
    EXPECT_EQ(run.count(c.won ? "oNext" : "oRetry"), 1);
}

// The win rows with an ad due also have review at 10, so they show that the ad goes before the
// rating, and that with no ad ready the panel follows directly. LossNoAdDue has the same review
// value and still gets no rating. The two loss rows with both ads ready differ in iturno: at 1 the
// interstitial is shown, at 2 the video. Names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelEndRoute,
    ::testing::Values(RouteCase{"WinRatingDue", true, 0, 10, true, true, true, 0, 4},
                      RouteCase{"WinRatingOffline", true, 0, 10, false, false, false, 0, 5},
                      RouteCase{"WinNothingDue", true, 0, 3, true, true, true, 0, 5},
                      RouteCase{"WinAdDueInterstitialReady", true, 1, 10, true, true, true, 0, 2},
                      RouteCase{"WinAdDueVideoOnly", true, 1, 10, true, false, true, 0, 3},
                      RouteCase{"WinAdDueNoneReady", true, 1, 10, true, false, false, 0, 5},
                      RouteCase{"LossNoAdDue", false, 0, 10, true, true, true, 2, 5},
                      RouteCase{"LossVideoAfterTwoInterstitials", false, 1, 1, true, true, true, 2,
                                3},
                      RouteCase{"LossInterstitialReady", false, 1, 1, true, true, true, 1, 2},
                      RouteCase{"LossVideoOnly", false, 1, 1, true, false, true, 0, 3},
                      RouteCase{"LossNoneReady", false, 1, 1, true, false, false, 3, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEndRoute, FirstLevelOfARunFindsTheAdDueAndShowsTheReadyInterstitial) {
    PlayRun run;
    run.toStart();
    run.h->ads.status = "Ready";
    // Not set by the test: the flag is already 1 when the start screen is reached.
    ASSERT_EQ(run.g().publi, 1);
    endLevel(run, true);
    EXPECT_EQ(run.control().timerLeft(2), 90);
    run.h->steps(90);
    EXPECT_EQ(run.h->ads.calls.back(), "show");
    EXPECT_EQ(run.g().publi, 0);
    run.h->steps(15);
    EXPECT_EQ(run.count("oWin"), 1);
}

}  // namespace
}  // namespace dt::test
