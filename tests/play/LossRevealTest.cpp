// After a loss the differences not found are shown in both copies until the result panel; a
// picture only, which changes nothing that is counted or saved.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

using Places = std::vector<std::pair<double, double>>;

Places placesOf(PlayRun& run, const std::string& kind) {
    Places out;
    for (Instance* i : run.h->engine().instances(kind)) out.push_back({i->x, i->y});
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LossReveal, ShowsEveryUnfoundDifferenceInBothCopiesUntilTheResultPanel) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    run.tapAndSettle(run.mark(2));
    Places unfound;
    for (int d : {1, 3, 4, 5}) {
        for (bool upper : {true, false}) unfound.push_back({run.mark(d, upper).x, run.mark(d, upper).y});
    }
    std::sort(unfound.begin(), unfound.end());
    for (int i = 0; i < 2; ++i) run.tap(missPoint(run));
    EXPECT_EQ(run.count("oReveal"), 0);
    const Globals before = run.g();
    const std::vector<std::string> savesBefore = run.saves();
    run.tap(missPoint(run));
    ASSERT_EQ(run.g().back, 99);
    EXPECT_EQ(placesOf(run, "oReveal"), unfound);
    // In front of the dimmed picture, behind the badge.
    EXPECT_LT(run.first("oReveal")->depth, run.first("oFondo")->depth);
    EXPECT_GT(run.first("oReveal")->depth, run.first("oWinF")->depth);
    // Only what the loss itself changes: the reveal adds nothing to the state or the saves.
    EXPECT_EQ(run.g().grid.serialize(), [&] {
        Grid g = before.grid;
        g.set(0, kRowMisses, 3);
        return g.serialize();
    }());
    EXPECT_EQ(run.g().score, before.score);
    EXPECT_EQ(run.g().ok, before.ok);
    EXPECT_EQ(run.count("o0"), 2);
    EXPECT_EQ(run.saves().size(), savesBefore.size() + 2);  // the miss and "lose"

    ASSERT_TRUE(run.h->runUntil(200, [&] { return run.count("oWin") == 1; }));
    EXPECT_EQ(run.count("oReveal"), 0);
}

TEST(LossReveal, AWinShowsNone) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    for (int d = 1; d <= 5; ++d) run.tapAndSettle(run.mark(d));
    ASSERT_EQ(run.g().win, 1);
    EXPECT_EQ(run.count("oReveal"), 0);
}

}  // namespace
}  // namespace dt::test
