#include "screens/oBack.h"

#include "core/SaveFile.h"
#include "screens/ExitQuestion.h"

namespace dt {

void oBack::onBackKey() {
    Globals& g = G();
    const std::string& screen = engine().screen();
    switch (g.back) {
        case 0:
            if (screen == "rPlay") {
                platform().audio->stop("sound_background");
                engine().gotoScreen("rStart");
            } else if (screen == "rStart") {
                ExitQuestion::ask(game());
            } else if (screen == "rLevel" || screen == "rOption" || screen == "rStat" ||
                       screen == "rMore" || screen == "rPub") {
                engine().gotoScreen("rStart");
            }
            break;
        case 2:
            // Leaves the tutorial for good and starts the level without it.
            g.tuto = 0;
            SaveFile::writeNumbers(game().store, {{"tuto", 0}});
            engine().restartScreen();
            g.back = 0;
            break;
        default:
            // 1 is the options panel's and 30 the magnifier's; 99 (a level just ended) and
            // anything else do nothing.
            break;
    }
}

}  // namespace dt
