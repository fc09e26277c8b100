// The found ring: sized to its difference's area, clear of its neighbours' rings and inside
// its copy, on every level of the real content and on small cases made for the edges.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/DifferenceRegions.h"
#include "levels/LevelCatalogue.h"
#include "play/FoundRing.h"
#include "play/PlayTestSupport.h"
#include "support/RecordingRenderer.h"
#include "support/TestGame.h"

namespace dt::test {
namespace {

// The tests feed five points and their five areas to FoundRing::forLevel, once per copy, and
// measure the rings it returns: first on made-up squares, then on every level's loaded data, and
// last against what the renderer was told to draw. Index 0 is the upper copy's top edge and 1 the
// lower's. Both copies are 480 wide and 296 high, so they span y 8 to 304 and 312 to 608.
constexpr double kCopyTop[2] = {8, 312};

// Takes at most five pairs, as the index runs on with the list and the array holds five. Fields
// other than x and y keep their value-initialised state.
std::array<Difference, 5> points(std::initializer_list<std::pair<double, double>> xy) {
    std::array<Difference, 5> out{};
    int i = 0;
    for (auto [x, y] : xy) {
        out[i].x = x;
        out[i].y = y;
        ++i;
    }
    return out;
}

// A square area of side s centred on each point.
DifferenceRegions squares(const std::array<Difference, 5>& p, double s) {
    DifferenceRegions out{};
    // RectF takes the top-left corner and the size, so a point at 60 with s = 20 gives an area
    // from 50 to 70.
    for (int i = 0; i < 5; ++i) out[i] = RectF{p[i].x - s / 2, p[i].y - s / 2, s, s};
    return out;
}

TEST(FoundRing, GrowsWithTheAreaItCircles) {
    auto p = points({{60, 60}, {400, 60}, {60, 250}, {400, 250}, {240, 150}});
    // Same points, two area sizes, so only the area can account for a difference in radius.
    auto small = FoundRing::forLevel(p, squares(p, 20), true);
    auto large = FoundRing::forLevel(p, squares(p, 80), true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(small[i].radius(), large[i].radius());
        // The areas are 80 wide, so the bound comes to 40.
        EXPECT_GE(large[i].radius(), 40 * std::sqrt(1.0));  // takes in the area's half side
        EXPECT_DOUBLE_EQ(large[4].x, 240);  // a ring with room stays on its point
    }
}

TEST(FoundRing, NeighboursShrinkRatherThanOverlap) {
    // Level 2's first and fourth differences lie 38 px apart.
    auto p = points({{200, 150}, {209, 113}, {60, 60}, {420, 60}, {420, 250}});
    // Ring 2 at (60, 60) has the same 30 px area but no close neighbour, which makes it the
    // yardstick for how large a ring grows when nothing crowds it.
    auto alone = FoundRing::forLevel(p, squares(p, 30), true)[2];
    auto rings = FoundRing::forLevel(p, squares(p, 30), true);
    // Measured between the rings' own centres and not the points passed in, because a ring may be
    // moved off its point.
    const double d = std::hypot(rings[0].x - rings[1].x, rings[0].y - rings[1].y);
    EXPECT_LE(rings[0].radius() + rings[1].radius() + 2 * FoundRing::kLine, d)
        << rings[0].radius() << " " << rings[1].radius();
    EXPECT_LT(rings[0].radius(), alone.radius());
}

TEST(FoundRing, StaysInsideItsCopyAtTheEdges) {
    // Each point lies within 5 px of an edge, so its 60 px area sticks out of the copy: the one at
    // x = 3 starts at -27. The same upper-copy coordinates serve both passes, and for the lower
    // copy forLevel has to place the rings 304 px further down.
    auto p = points({{3, 10}, {477, 300}, {240, 9}, {240, 302}, {5, 150}});
    for (bool upper : {true, false}) {
        auto rings = FoundRing::forLevel(p, squares(p, 60), upper);
        const double top = kCopyTop[upper ? 0 : 1];
        for (const FoundRing& r : rings) {
            const double reach = r.radius() + FoundRing::kEdge;
            EXPECT_GE(r.x - reach, 0);
            EXPECT_LE(r.x + reach, 480);
            EXPECT_GE(r.y - reach, top);
            EXPECT_LE(r.y + reach, top + 296);
        }
    }
}

TEST(FoundRing, EveryLevelsRingsFitTheirCopiesAndEachOther) {
    LevelCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(assetDir() + "/levels/catalogue.txt", error)) << error;
    int roomy = 0, total = 0;
    for (int level = 1; level <= LevelCatalogue::kLevels; ++level) {
        DifferenceRegions regions;
        ASSERT_TRUE(readDifferenceRegions(assetDir(), level, regions, error)) << error;
        std::array<Difference, 5> p;
        // Differences are numbered from 1, while the points, areas and rings are indexed from 0.
        for (int d = 1; d <= 5; ++d) p[d - 1] = catalogue.at(level, d);
        for (bool upper : {true, false}) {
            auto rings = FoundRing::forLevel(p, regions, upper);
            const double top = kCopyTop[upper ? 0 : 1];
            for (int i = 0; i < 5; ++i) {
                const FoundRing& r = rings[i];
                const double reach = r.radius() + FoundRing::kEdge;
                // An assertion, so the first ring outside its copy ends the test, whereas
                // overlapping pairs below are all reported.
                ASSERT_TRUE(r.x - reach >= 0 && r.x + reach <= 480 && r.y - reach >= top &&
                            r.y + reach <= top + 296)
                    << "level " << level << " difference " << i + 1;
                // Starting at i + 1 compares each of the ten pairs once and never a ring with
                // itself.
                for (int j = i + 1; j < 5; ++j) {
                    const double d = std::hypot(r.x - rings[j].x, r.y - rings[j].y);
                    EXPECT_LE(r.radius() + rings[j].radius() + 2 * FoundRing::kLine, d)
                        << "level " << level << ": rings " << i + 1 << " and " << j + 1
                        << " overlap";
                }
                // The ring takes in its area whenever it had the room to.
                const RectF& a = regions[i];
                // Half the longer side: a 74 x 70 area needs a radius of 37 to count as taken in.
                const double half = std::max(a.w, a.h) / 2;
                roomy += r.radius() >= half ? 1 : 0;
                ++total;
            }
        }
    }
    // Crowded rings may be smaller than their area, so this is a share and not a rule for each
    // ring. With ten rings a level, more than nine a level on average must take theirs in.
    EXPECT_GT(roomy, total * 9 / 10) << roomy << " of " << total << " rings take in their area";
}

TEST(FoundRing, TheRingsOnScreenAreTheSizedOnes) {
    // Declared before the run, and so destroyed after it, because the run's options keep a pointer
    // to it.
    RecordingRenderer screen;
    PlayRun run;
    run.options.renderer = &screen;
    // The harness is built again from the options, now that they name the recording renderer.
    run.h = std::make_unique<Harness>(run.options);
    run.toStart();
    run.enterAndPlay(2);
    run.tapAndSettle(run.mark(5));
    const auto rings = screen.drawn("spr_found");
    // One find draws two rings, the upper copy's first, and the comparisons below rely on that
    // order.
    ASSERT_EQ(rings.size(), 2u);
    LevelCatalogue& catalogue = run.h->game().catalogue;
    std::array<Difference, 5> p;
    for (int d = 1; d <= 5; ++d) p[d - 1] = catalogue.at(2, d);
    DifferenceRegions regions;
    std::string error;
    ASSERT_TRUE(readDifferenceRegions(assetDir(), 2, regions, error));
    const FoundRing upper = FoundRing::forLevel(p, regions, true)[4];
    const FoundRing lower = FoundRing::forLevel(p, regions, false)[4];
    EXPECT_EQ(rings[0].frame, upper.frame);
    EXPECT_DOUBLE_EQ(rings[0].y, upper.y);
    EXPECT_EQ(rings[1].frame, lower.frame);
    EXPECT_DOUBLE_EQ(rings[1].y, lower.y);
    // Without this the frame comparisons would also hold if both sides used the plain frame.
    EXPECT_GT(upper.frame, FoundRing::kPlainFrame);  // the 74 x 70 area of level 2's fifth
}

}  // namespace
}  // namespace dt::test
