#pragma once

namespace dt {

class Game;

// The controller's level steps: registering a find (timer 6) and the result panel (timer 5).
class LevelEnd {
public:
    static void registerFind(Game& game);     // timer 6
    static void openResultPanel(Game& game);  // timer 5
};

}  // namespace dt
