/*
 * Shows the language's label and sets timer 0 when continuing passes.
 */
#include "screens/oPlay.h"

namespace dt {

void oPlay::onCreate() {
    Button::onCreate();
    frame = G().idioma;
}

void oPlay::action() {
    if (continue_.pass(game())) setTimer(0, 1);
}

}  // namespace dt
