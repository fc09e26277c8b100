/*
 * Sets timer 0 for the next frame whenever the continue step passes.
 */
#include "screens/oNext.h"

namespace dt {

void oNext::action() {
    if (continue_.pass(game())) setTimer(0, 1);
}

}  // namespace dt
