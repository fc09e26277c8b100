// Continue at the next unfinished level: one skipped level per frame, the wrap after the last
// level, and the more-games list once everything is found.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

struct ContinueCase {
    const char* name;
    int level;
    std::vector<int> complete;  // levels with all five differences found
    int ok;
    const char* screen;
    int levelAfter;
    int extraPasses;  // passes after the first, one frame each
};
inline void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class Continue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(Continue, SkipsCompletedLevelsOnePerFrame) {
    const ContinueCase& c = GetParam();
    PlayRun run;
    run.toStart();
    run.g().level = c.level;
    run.g().ok = c.ok;
    for (int lvl : c.complete) run.g().setCell(lvl, kRowFoundCount, 5);
    Instance* play = run.first("oPlay");
    run.h->tap(play->x, play->y);
    run.h->steps(5 + c.extraPasses - 1);  // the first pass runs 5 frames after the release
    EXPECT_EQ(run.h->screen(), "rStart");
    run.h->step();
    EXPECT_EQ(run.h->screen(), c.screen);
    EXPECT_EQ(run.g().level, c.levelAfter);
}

std::vector<int> everyLevel() {
    std::vector<int> all;
    for (int lvl = 1; lvl <= kLevelCount; ++lvl) all.push_back(lvl);
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Continue,
    ::testing::Values(ContinueCase{"NextUnfinished", 13, {13, 14}, 0, "rPlay", 15, 2},
                      ContinueCase{"UnfinishedAtOnce", 13, {}, 0, "rPlay", 13, 0},
                      ContinueCase{"WrapsAfterTheLast", 301, {1}, 0, "rPlay", 2, 1},
                      ContinueCase{"WrapsFromTheLast", 300, {300, 1, 2}, 0, "rPlay", 3, 3},
                      ContinueCase{"EverythingFound", 5, {}, 1500, "rMore", 5, 0},
                      // A save whose grid is complete while "ok" is short of 1,500.
                      ContinueCase{"CompleteGridShortCount", 1, everyLevel(), 1499, "rMore", 300,
                                   299}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dt::test
