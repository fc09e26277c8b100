/*
 * Resets the back-key mode before leaving, so that on the start screen oBack asks the exit
 * question.
 */
#include "screens/oMenu.h"

namespace dt {

void oMenu::action() {
    G().back = 0;
    engine().gotoScreen("rStart");
}

}  // namespace dt
