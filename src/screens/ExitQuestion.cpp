/*
 * Confirms leaving through a callback that holds game by reference, so the Game must outlive the
 * question.
 */
#include "screens/ExitQuestion.h"

#include <string>

#include "core/Game.h"

namespace dt {

void ExitQuestion::ask(Game& game) {
    game.engine.question("Exit Game?", [&game](bool yes) {
        if (!yes) return;
        game.platform.analytics->event("Exit", std::to_string(game.g.level));
        game.engine.endGame();
    });
}

}  // namespace dt
