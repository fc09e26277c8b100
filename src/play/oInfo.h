#pragma once
#include "core/GameObject.h"

namespace dt {

// The progress display: differences found out of five on its plate, and the three heart
// slots on the lives plate, full for each life left and empty in place for each one lost.
class oInfo : public GameObject {
public:
    static constexpr const char* kName = "oInfo";
    oInfo();
    // Runs once: shows the play screen's plate.
    void onCreate() override;
    // Draws the plate, the found count and the hearts.
    void onDraw(Renderer& r) override;

    // The centre of the first heart slot (on the lives plate) and the step to the next.
    static constexpr double kLivesX = 317, kLivesY = 652, kLifeStep = 40;
    static constexpr int kLifeSlots = 3;
};

}  // namespace dt
