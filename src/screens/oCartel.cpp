/*
 * Picks the title plate's frame once from the current screen's name; a screen not listed, such as
 * rStart, gets frame 0.
 */
#include "screens/oCartel.h"

namespace dt {

void oCartel::onCreate() {
    setSprite("spr_cartel");
    const std::string& screen = engine().screen();
    if (screen == "rPlay" || screen == "rOption") {
        frame = 1;
    } else if (screen == "rLevel") {
        frame = 2;
    } else if (screen == "rStat") {
        frame = 3;
    } else {
        frame = 0;
    }
}

}  // namespace dt
