#pragma once
#include "core/GameObject.h"

namespace dt {

// The score display: the player's score on its plate.
class oScore : public GameObject {
public:
    static constexpr const char* kName = "oScore";
    oScore();
    // Runs once: shows the plate.
    void onCreate() override;
    // Draws the plate and the score.
    void onDraw(Renderer& r) override;
};

}  // namespace dt
