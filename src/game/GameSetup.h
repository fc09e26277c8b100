#pragma once

#include <string>

namespace dt {

class Game;

// The composition root: registers every object kind and screen, and gives the controller's
// timers the steps they run (level end, ad schedule, rating prompt). Nothing below it knows
// these subsystems exist.
class GameSetup {
public:
    static void registerAll(Game& game);
    // Loads the content and registers everything; false with `error` as Game::load gives it.
    static bool load(Game& game, std::string& error);
    // The desktop's house ads become the run's ad service, unless the settings turn them off.
    static void useHouseAds(Game& game);
};

}  // namespace dt
