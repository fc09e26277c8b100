#pragma once

namespace dt {

class Game;

// The rating prompt: the minute counter (controller timer 1) and the two questions (timer 4).
class RatingPrompt {
public:
    static void tick(Game& game);  // timer 1
    static void ask(Game& game);   // timer 4
};

}  // namespace dt
