// Hints: three per level for the life of the save file, pointing at a difference still to find
// in both copies, with the tapping hand at the first hint ever.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

using Places = std::vector<std::pair<double, double>>;

Places markers(PlayRun& run) {
    Places out;
    for (Instance* m : run.h->engine().instances("oHint2")) out.push_back({m->x, m->y});
    return out;
}

void tapHint(PlayRun& run) {
    Instance* hint = run.first("oHint");
    run.h->tap(hint->x, hint->y);
}

int clicks(PlayRun& run) {
    int n = 0;
    for (const std::string& s : run.h->audio.played) n += s == "sound_button";
    return n;
}

// The lower marks not found yet, as the hint may point at them.
Places unfoundLower(PlayRun& run) {
    Places out;
    for (const MarkKind& k : oTrue::kKinds) {
        if (Instance* m = k.upper ? nullptr : run.first(k.name)) out.push_back({m->x, m->y});
    }
    return out;
}

TEST(Hint, ThreePerLevelThenOnlyAClickAndTheCountOutlivesTheVisit) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    EXPECT_EQ(run.g().help, 3);
    for (int n = 1; n <= 3; ++n) {
        const Places open = unfoundLower(run);
        tapHint(run);
        const Places shown = markers(run);
        ASSERT_EQ(shown.size(), 2u) << "hint " << n;
        // The lower marker on an unfound difference, the upper one 304 px above it.
        EXPECT_NE(std::find(open.begin(), open.end(), shown[0]), open.end());
        EXPECT_EQ(shown[1].first, shown[0].first);
        EXPECT_EQ(shown[1].second, shown[0].second - 304);
        EXPECT_EQ(run.g().help, 3 - n);
        EXPECT_EQ(run.g().cell(1, kRowHints), n);
        EXPECT_EQ(run.g().hint, n);
        run.h->steps(secondsToFrames(5));  // the markers go by themselves
        EXPECT_EQ(run.count("oHint2"), 0);
    }
    EXPECT_EQ(run.saves(),
              (std::vector<std::string>{"firsthint", "hint objetos", "hint objetos", "hint objetos"}));
    EXPECT_EQ(run.events("Hint"), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(run.saved("hint"), "3");

    // None left: the click alone, no event, no save, no marker.
    const int before = clicks(run);
    tapHint(run);
    EXPECT_EQ(clicks(run), before + 1);
    EXPECT_EQ(run.events("Hint").size(), 3u);
    EXPECT_EQ(run.saves().size(), 4u);
    EXPECT_EQ(run.count("oHint2"), 0);
    EXPECT_EQ(run.g().hint, 3);

    // A later visit, a replay included, finds the hints spent.
    run.g().nivel[1] = 2;
    run.enterAndPlay(1);
    EXPECT_EQ(run.g().help, 0);
}

TEST(Hint, WithFourFoundItAlwaysPointsAtTheFifth) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        PlayRun run;
        run.options.seed = seed;
        run.h = std::make_unique<Harness>(run.options);
        run.toStart();
        for (int d = 1; d <= 4; ++d) run.g().setCell(3, oTrue::foundRow(d), 1);
        run.enterAndPlay(3);
        tapHint(run);
        const Point five = run.mark(5, false);
        EXPECT_EQ(markers(run), (Places{{five.x, five.y}, {five.x, five.y - 304}})) << seed;
    }
}

TEST(Hint, OnLevel201TheUpperMarkerStands304AboveTheDisplacedLowerMark) {
    PlayRun run;
    run.toStart();
    for (int d = 2; d <= 5; ++d) run.g().setCell(201, oTrue::foundRow(d), 1);
    run.enterAndPlay(201);
    tapHint(run);
    EXPECT_EQ(markers(run), (Places{{361, 582}, {361, 278}}));
}

TEST(Hint, TheFirstHintEverShowsTheHandUntilTheNextTouch) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(2);
    tapHint(run);
    Instance* hand = run.first("oHand");
    ASSERT_NE(hand, nullptr);
    const Places shown = markers(run);
    EXPECT_EQ(hand->x, shown[0].first - 15);
    EXPECT_EQ(hand->y, shown[0].second - 15);
    EXPECT_EQ(run.g().firsthint, 0);
    EXPECT_EQ(run.saved("firsthint"), "0");
    // It taps: 30 frames still, then 10 frames with the tapping frame.
    run.h->steps(29);
    EXPECT_EQ(hand->frame, 0);
    run.h->step();
    EXPECT_EQ(hand->frame, 1);
    run.h->steps(10);
    EXPECT_EQ(hand->frame, 0);

    run.h->press(10, 900);  // any held finger while play is 1
    run.h->step();
    EXPECT_EQ(run.count("oHand"), 0);
    run.h->release(10, 900);
    run.h->step();

    tapHint(run);
    EXPECT_EQ(run.count("oHand"), 0);
}

TEST(Hint, WithNoUnfoundMarkLeftTheHintCountsButPointsNowhere) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    // Every lower mark gone as if found, the level still playable.
    for (const MarkKind& k : oTrue::kKinds) {
        if (!k.upper) run.h->engine().changeKind(run.first(k.name), "o0");
    }
    tapHint(run);
    EXPECT_EQ(run.g().help, 2);
    EXPECT_EQ(run.g().cell(1, kRowHints), 1);
    EXPECT_EQ(run.count("oHint2"), 0);
    EXPECT_EQ(run.count("oHand"), 0);
    EXPECT_EQ(run.g().firsthint, 1);  // the hand was not shown, so it is still to come
    EXPECT_EQ(run.saves(), std::vector<std::string>{"hint objetos"});
}

TEST(Hint, ATapOnAMarkerOverTheMarkFindsItAndTakesTheMarkersAway) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapHint(run);
    const Places shown = markers(run);
    run.h->tap(shown[0].first, shown[0].second);
    EXPECT_EQ(run.count("oHint2"), 0);
    EXPECT_EQ(run.count("o0"), 2);
    EXPECT_EQ(run.g().lives, 3);
}

// When the hint button refuses: no click, no hint.
enum class Refusal { DuringTheBanner, DuringAFindsCount, SlidOffBeforeTheRelease };
class HintRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(HintRefused, WithoutAClick) {
    PlayRun run;
    run.toStart();
    run.enter(1);
    run.h->step();
    Instance* hint = run.first("oHint");
    switch (GetParam()) {
        case Refusal::DuringTheBanner:
            run.h->steps(3);
            ASSERT_EQ(run.count("oShowLevel"), 1);
            break;
        case Refusal::DuringAFindsCount:
            run.waitForPlay();
            run.tap(run.mark(1));
            run.h->step();  // the find is registered and its points start counting
            ASSERT_EQ(run.g().play, 2);
            break;
        case Refusal::SlidOffBeforeTheRelease:
            run.waitForPlay();
            run.h->press(hint->x, hint->y);
            run.h->step();
            EXPECT_EQ(hint->xscale, 0.9);
            run.h->move(hint->x + 60, hint->y);
            run.h->step();
            EXPECT_EQ(hint->xscale, 1);
            run.h->move(hint->x, hint->y);
            run.h->step();
            run.h->release(hint->x, hint->y);
            run.h->step();
            break;
    }
    if (GetParam() != Refusal::SlidOffBeforeTheRelease) tapHint(run);
    EXPECT_EQ(clicks(run), 0);
    EXPECT_EQ(run.count("oHint2"), 0);
    EXPECT_EQ(run.g().help, 3);
    EXPECT_TRUE(run.events("Hint").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HintRefused,
                         ::testing::Values(Refusal::DuringTheBanner, Refusal::DuringAFindsCount,
                                           Refusal::SlidOffBeforeTheRelease));

TEST(Hint, MarkersPulseBetweenFullAndTwoFifthsSize) {
    PlayRun run;
    run.toStart();
    run.enterAndPlay(1);
    tapHint(run);
    Instance* m = run.first("oHint2");
    double low = 1, high = 0;
    for (int i = 0; i < 120; ++i) {
        run.h->step();
        low = std::min(low, m->xscale);
        high = std::max(high, m->xscale);
    }
    EXPECT_NEAR(low, 0.4, 0.011);
    EXPECT_NEAR(high, 1.0, 0.011);
}

}  // namespace
}  // namespace dt::test
