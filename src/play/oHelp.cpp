/*
 * Sets tuto to 1 before restarting, since oPlayLoad reads it on screen start.
 */
#include "play/oHelp.h"

namespace dt {

void oHelp::action() {
    G().tuto = 1;
    G().back = 2;
    engine().restartScreen();
}

}  // namespace dt
