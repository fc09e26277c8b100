// Hints: three per level for the life of the save file, pointing at a difference still to find
// in both copies, with the tapping hand at the first hint ever.
#include <cstring>

#include "platform/sdl/SdlRenderer.h"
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

// Level 1's fifth difference lies 17 px above the lower copy's bottom edge, so the first hint's
// hand, standing 15 px above and left of it, is taller than the room below. It stays inside the
// lower copy: drawn or not, nothing outside the copy changes, with the magnifier off or on.
TEST(Hint, TheFirstHintsHandStaysInsideTheLowerCopy) {
    AssetCatalog assets;
    std::string error;
    ASSERT_TRUE(assets.load(assetDir(), error)) << error;
    SdlRenderer screen(assets, SdlRenderer::Mode::Headless);
    ASSERT_TRUE(screen.ok()) << screen.error();
    for (bool magnified : {false, true}) {
        SCOPED_TRACE(magnified ? "magnified" : "plain");
        PlayRun run;
        run.options.renderer = &screen;
        run.h = std::make_unique<Harness>(run.options);
        run.toStart();
        run.g().firstzoom = 0;
        for (int d = 1; d <= 4; ++d) run.g().setCell(1, oTrue::foundRow(d), 1);
        run.enterAndPlay(1);
        ASSERT_GT(run.mark(5, false).y + 72 - 15, 608);
        if (magnified) {
            Instance* lupa = run.first("oLupa");
            run.h->tap(lupa->x, lupa->y);
            // The lower view shows the bottom of the copy, where the hand will be.
            run.h->engine().view(1).transform.region.y = 460;
        }
        tapHint(run);
        Instance* hand = run.first("oHand");
        ASSERT_NE(hand, nullptr);
        PixelImage with, without;
        run.h->engine().draw(screen);
        ASSERT_TRUE(screen.readFrame(with));
        hand->visible = false;
        run.h->engine().draw(screen);
        ASSERT_TRUE(screen.readFrame(without));
        int inside = 0, outside = 0;
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                const bool moved = std::memcmp(with.at(x, y), without.at(x, y), 3) != 0;
                (y >= 312 && y < 608 ? inside : outside) += moved;
            }
        }
        EXPECT_GT(inside, 200) << "the hand is drawn";
        EXPECT_EQ(outside, 0) << "pixels of the hand outside the lower copy";
    }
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
