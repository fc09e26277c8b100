// When an ad becomes due: the launch, the reload, and the ad counter of finds and misses.
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

// The first load is asked for with or without a network. The second, when the 30 second reload
// timer runs out, is made only with one, so the number of calls grows by 1 or by 0.
TEST(AdSchedule, AnAdIsDueTwoSecondsAfterLaunchAndLoadedOnceMoreLater) {
    for (bool network : {false, true}) {
        PlayRun run;
        run.h->device.network = network;
        ASSERT_TRUE(run.h->start());
        run.h->steps(secondsToFrames(2));
        EXPECT_EQ(run.g().publi, 1);
        EXPECT_EQ(run.h->ads.calls.back(), "load");
        const size_t loads = run.h->ads.calls.size();
        EXPECT_EQ(run.control().timerLeft(oControl::kInterReload), secondsToFrames(30));
        run.h->steps(secondsToFrames(30));
        EXPECT_EQ(run.h->ads.calls.size(), loads + (network ? 1 : 0)) << network;
    }
}

// The counter and ad flag are set before the tap; armed tells whether the tap must bring the ad
// timer forward.
struct CounterCase {
    const char* name;
    OsType os;
    bool find;
    int cinter, publi;
    bool armed;
};
inline void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class AdCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(AdCounter, MakesAnAdDueOnTheNextFrame) {
    const CounterCase c = GetParam();
    PlayRun run(c.os);
    run.toStart();
    run.enterAndPlay(9);
    run.g().cinter = c.cinter;
    run.g().publi = c.publi;
    // Parks the timer far away, so a value of 1 or less afterwards can only come from the tap.
    run.control().setTimer(oControl::kAdDue, 5000);
    run.tap(c.find ? run.mark(2) : missPoint(run));
    // A find is registered one frame after its tap, a miss at once.
    if (c.find) run.h->step();
    EXPECT_EQ(run.control().timerLeft(oControl::kAdDue) <= 1, c.armed);
}

// The rows pin each limit from both sides: an Android find arms at 19 but not at 18, an iOS find
// at 29 but not at 19. A miss on iOS arms at 19 already. With publi at 1 a find does not arm even
// at 25, yet a miss does.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdCounter,
    ::testing::Values(CounterCase{"FindAtLimit", OsType::Android, true, 19, 0, true},
                      CounterCase{"FindBelowLimit", OsType::Android, true, 18, 0, false},
                      CounterCase{"FindWhileAdDue", OsType::Android, true, 25, 1, false},
                      CounterCase{"FindOnIosNeedsThirty", OsType::Ios, true, 19, 0, false},
                      CounterCase{"FindOnIosAtThirty", OsType::Ios, true, 29, 0, true},
                      CounterCase{"MissWhileAdDue", OsType::Android, false, 19, 1, true},
                      CounterCase{"MissOnIosAtTwenty", OsType::Ios, false, 19, 0, true},
                      CounterCase{"MissBelowLimit", OsType::Android, false, 18, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dt::test
