// The ways between the menu screens, each a button tapped on one screen and the screen it
// leads to, driven through the script language.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestGame.h"

namespace dt::test {
namespace {

struct Transition {
    const char* from;    // script that reaches the screen (after the start-up)
    const char* button;  // what the player taps
    int frames;          // frames for the button's action
    const char* to;
};
inline void PrintTo(const Transition& t, std::ostream* os) { *os << t.button << " -> " << t.to; }

class MenuTransition : public ::testing::TestWithParam<Transition> {};

TEST_P(MenuTransition, LeadsWhereItShould) {
    const Transition& c = GetParam();
    TestGame t;
    Harness& h = t.start();
    std::ostringstream script, err;
    script << "set tuto 0\n" << c.from << "\ntap " << c.button << "\nwait " << c.frames
           << "\nexpect screen " << c.to << "\n";
    EXPECT_EQ(runScript(h, script.str(), "", err), 0) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuTransition,
    ::testing::Values(
        Transition{"", "oLevels", 2, "rLevel"}, Transition{"", "oOptions", 2, "rOption"},
        Transition{"", "oStats", 2, "rStat"}, Transition{"", "oMore", 2, "rMore"},
        Transition{"", "oPlay", 6, "rPlay"},
        Transition{"goto rLevel", "obj_back", 2, "rStart"},
        Transition{"goto rOption", "obj_back", 2, "rStart"},
        Transition{"goto rStat", "obj_back", 2, "rStart"},
        Transition{"goto rMore", "obj_back", 2, "rStart"},
        Transition{"goto rLevel", "oFSiguiente", 1, "rLevel"},
        Transition{"goto rLevel", "oMiniLevels2", 37, "rPlay"},
        Transition{"goto rOption\nanswer no", "oRestart", 3, "rOption"},
        Transition{"goto rOption\nanswer yes", "oRestart", 3, "rLoading"}));

// The result panel's Levels button opens the page of the level that comes next.
TEST(MenuTransition, ResultPanelLevelsOpensThePageOfTheNextLevel) {
    TestGame t;
    Harness& h = t.start();
    std::ostringstream err;
    ASSERT_EQ(runScript(h, "set tuto 0\nset level 16\ngoto rPlay\n", "", err), 0);
    ASSERT_TRUE(h.runUntil(300, [&] { return h.g().play == 1; }));
    for (int d = 1; d <= 5; ++d) {
        const Difference& p = h.game().catalogue.at(16, d);
        h.tap(p.x, p.y);
        h.steps(15);
    }
    ASSERT_TRUE(h.runUntil(1200, [&] { return h.engine().count("oWin") == 1; }));
    EXPECT_EQ(runScript(h, "wait 2\ntap oLevels\nwait 2\nexpect screen rLevel\nexpect level 17\n"
                           "expect pantallas 3\n",
                        "", err),
              0)
        << err.str();
}

}  // namespace
}  // namespace dt::test
