#pragma once

namespace dt {

class Game;

// When ads become due and how they are shown: the controller's timers 0, 2, 3 and 8.
class AdSchedule {
public:
    static void adDue(Game& game);             // timer 0
    static void showInterstitial(Game& game);  // timer 2
    static void showVideo(Game& game);         // timer 3
    static void reloadInterstitial(Game& game);  // timer 8
};

}  // namespace dt
