#include "screens/oBack.h"

#include "core/SaveFile.h"
#include "play/oPlayOptions.h"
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
        case 1:
            // Closes the in-play options panel, silently, leaving the magnifier as it was.
            if (oPlayOptions* options = oPlayOptions::of(engine())) {
                options->close(oPlayOptions::Close::BackKey);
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
            // 30 is the magnifier's own; 99 (a level just ended) and
            // anything else do nothing.
            break;
    }
}

}  // namespace dt
