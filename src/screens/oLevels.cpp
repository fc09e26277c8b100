#include "screens/oLevels.h"

#include "screens/LevelPage.h"

namespace dt {

void oLevels::action() {
    Globals& g = G();
    g.mouse = 1;
    if (g.level >= 1 && g.level <= kLevelCount) g.pantallas = (g.level + 7) / 8;
    levelPage(g);
    engine().gotoScreen("rLevel");
}

}  // namespace dt
