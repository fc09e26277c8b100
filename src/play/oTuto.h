#pragma once
#include "core/GameObject.h"

namespace dt {

// The tutorial over a level: dims the screen, shows what the game is about in the player's
// language, points at the tools and brings the magnifier and hint buttons in front. Nothing
// on the picture reacts while it runs (play 99); its play button or the back key ends it.
class oTuto : public GameObject {
public:
    static constexpr const char* kName = "oTuto";
    // The zoom pointer blinks: shown 10 frames of every 40, first after 30.
    static constexpr int kZoomHidden = 30;
    static constexpr int kZoomShown = 10;

    oTuto();
    // Runs once: backdrop, pulsing markers, play blocked, the tools brought forward.
    void onCreate() override;
    // Timer 1: the zoom pointer appears; timer 0: it goes.
    void onTimer(int n) override;

    // The tutorial branch of the play screen's set-up: back-key mode 2, the play button, the
    // controller and the two hands.
    static void start(Engine& engine, Globals& g);
};

}  // namespace dt
