#pragma once

namespace dt {

class Game;

// The end of a level: registering a find (controller timer 6) and the win it may bring, the
// loss of a third miss, the route through an ad or the rating prompt, and the result panel
// (controller timer 5).
class LevelEnd {
public:
    static void registerFind(Game& game);     // timer 6
    static void openResultPanel(Game& game);  // timer 5
    // The third miss of a level.
    static void lose(Game& game);

    // 1.5 s from the end of a level to the route's next step.
    static constexpr int kRouteDelay = 90;
    // Which controller timer the level-end route arms (2 interstitial, 3 video, 4 rating
    // prompt, 5 result panel).
    static int routeTimer(Game& game, bool won);

private:
    static void win(Game& game);
    static void endMagnifier(Game& game);
};

}  // namespace dt
