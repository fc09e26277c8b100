// The menus played as a new player would, through the headless script language: no save
// file, the tutorial still to come.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TestGame.h"

namespace dt::test {
namespace {

// Plays one long script through runScript, which must return 0 and otherwise explains itself in
// err. From page 1, 37 taps lead to page 38, whose first slot is level 297; its start is still
// pending after 35 frames and done one frame later. The script then goes back, turns sound and
// vibration off and visits the statistics. The save text is read last, to show that both switches
// were stored.
TEST(MenuScript, ANewPlayerPagesToTheLastLevelsAndStartsOne) {
    std::string script =
        "wait 2s\nwait 1\nexpect screen rStart\n"
        "tap oLevels\nwait 2\nexpect screen rLevel\nexpect pantallas 1\n"
        "expect count oMiniLevels1 1\nexpect count oMiniLevels8 1\nexpect count oRecuadro 8\n";
    for (int i = 0; i < 37; ++i) script += "tap oFSiguiente\n";
    script +=
        "expect pantallas 38\nexpect count oMiniLevels4 1\nexpect count oMiniLevels5 0\n"
        "tap oMiniLevels1\nexpect level 297\nwait 35\nexpect screen rLevel\nwait 1\n"
        "expect screen rPlay\nwait 10\nexpect tuto 1\n"
        "back\nwait 30\nback\nwait 2\nexpect screen rStart\n"
        "tap oOptions\nwait 2\ntap oSound\nexpect sonido 0\ntap oVibrate\nexpect vibrar 0\n"
        "tap obj_back\nwait 2\ntap oStats\nwait 2\nexpect screen rStat\nexpect count cStats 1\n";
    TestGame t;
    Harness& h = t.start();
    std::ostringstream err;
    EXPECT_EQ(runScript(h, script, "", err), 0) << err.str();
    const std::string saved = h.saveFileText();
    EXPECT_NE(saved.find("sonido=0"), std::string::npos);
    EXPECT_NE(saved.find("vibrar=0"), std::string::npos);
}

}  // namespace
}  // namespace dt::test
