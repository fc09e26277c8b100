/*
 * Chooses the page before switching screens, because the level select's objects read it in
 * onCreate.
 */
#include "screens/oLevels.h"

#include "screens/LevelPage.h"

namespace dt {

void oLevels::action() {
    openAtCurrentLevel(G());
    engine().gotoScreen("rLevel");
}

}  // namespace dt
