// The catalogue lookup at the start of the play screen: ten marks in order, or none.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

struct PlacedMark {
    int level;
    const char* kind;
    double x, y;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row, where it
// would otherwise print the raw bytes of the struct.
inline void PrintTo(const PlacedMark& c, std::ostream* os) {
    *os << c.kind << " of level " << c.level;
}

class MarkPlacement : public ::testing::TestWithParam<PlacedMark> {};

TEST_P(MarkPlacement, LiesOnTheCataloguePoint) {
    const PlacedMark c = GetParam();
    PlayRun run;
    run.toStart();
    run.enter(c.level);
    Instance* mark = run.first(c.kind);
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->x, c.x);
    EXPECT_DOUBLE_EQ(mark->y, c.y);
}

// In each pair oTrue1 and oTrue11 share x, but their y differs by 304 in levels 1 and 7 and by 340
// in level 201, so both distances are covered.
INSTANTIATE_TEST_SUITE_P(
    TellingRows, MarkPlacement,
    ::testing::Values(PlacedMark{1, "oTrue1", 114, 165}, PlacedMark{1, "oTrue11", 114, 469},
                      PlacedMark{7, "oTrue1", 225.5, 226.5}, PlacedMark{7, "oTrue11", 225.5, 530.5},
                      PlacedMark{201, "oTrue1", 361, 242}, PlacedMark{201, "oTrue11", 361, 582},
                      PlacedMark{201, "oTrue22", 219, 401}, PlacedMark{300, "oTrue55", 18, 558}));

TEST(CatalogueLookup, PlacesTheTenMarksInTheirOrder) {
    PlayRun run;
    run.toStart();
    run.enter(2);
    std::vector<std::string> kinds;
    for (Instance* i : run.h->engine().instances()) {
        // rfind with position 0 tests whether the name starts with "oTrue". The names are
        // collected in the order of the engine's instance list, which is what the expectation
        // fixes.
        if (i->kind().rfind("oTrue", 0) == 0) kinds.push_back(i->kind());
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"oTrue1", "oTrue11", "oTrue2", "oTrue22", "oTrue3",
                                        "oTrue33", "oTrue4", "oTrue44", "oTrue5", "oTrue55"}));
}

TEST(CatalogueLookup, LevelAfterTheLastLeadsToMoreGames) {
    PlayRun run;
    run.toStart();
    run.enter(301);
    EXPECT_EQ(run.h->screen(), "rMore");
    EXPECT_EQ(run.count("oTrue1"), 0);
}

class LevelOutOfRange : public ::testing::TestWithParam<int> {};

TEST_P(LevelOutOfRange, StartsNothing) {
    PlayRun run;
    run.toStart();
    run.enter(GetParam());
    // The wait gives a delayed placement time to show up before the marks are counted.
    run.h->steps(130);
    EXPECT_EQ(run.h->screen(), "rPlay");
    for (const MarkKind& k : oTrue::kKinds) EXPECT_EQ(run.count(k.name), 0) << k.name;
    run.tap({240, 150});  // a tap on the empty picture must not crash
}

// 301 is left out on purpose: it leads to rMore, as tested above, while 302 stays on the play
// screen.
INSTANTIATE_TEST_SUITE_P(Values, LevelOutOfRange, ::testing::Values(0, -4, 302, 100000));

}  // namespace
}  // namespace dt::test
