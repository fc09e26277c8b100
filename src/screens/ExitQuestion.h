#pragma once

namespace dt {

class Game;

// The question "Exit Game?" asked from the start screen; yes reports the current level and
// ends the game.
class ExitQuestion {
public:
    static void ask(Game& game);
};

}  // namespace dt
