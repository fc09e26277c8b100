#pragma once
#include <string>

#include "core/GameObject.h"

namespace dt {

// The image-credit button: a tap while the level is playable shows, five frames later, where
// the level's photograph comes from (level, photo site, author, the photograph's page).
class oInf : public GameObject {
public:
    static constexpr const char* kName = "oInf";
    static constexpr int kDelay = 5;  // frames from the release to the message

    oInf();
    // Runs once: not pressed, hit box from the picture.
    void onCreate() override;
    // Finger down inside the hit box while the level is playable: pressed.
    void onPress(const Touch& t) override;
    // The held finger slid off: back to full size, unpressed while playable.
    void onLeave(const Touch& t) override;
    // Finger up over the picture while pressed and playable: the message is on its way.
    void onRelease(const Touch& t) override;
    // Timer 0: the message, unless something else has taken the level over meanwhile.
    void onTimer(int n) override;

    // The message for a level: four lines, or the level line alone when its row is missing;
    // empty outside 1 to 300.
    static std::string message(const Game& game, int level);

    int go = 0;                   // pressed
    double toto1 = 0, toto2 = 0;  // half-width and half-height of the hit box
};

}  // namespace dt
