#pragma once
#include "core/GameObject.h"

namespace dt {

// The progress display: differences found out of five, and one heart per life left.
class oInfo : public GameObject {
public:
    static constexpr const char* kName = "oInfo";
    oInfo();
    // Runs once: shows the play screen's plate.
    void onCreate() override;
    // Draws the plate, the found count and the hearts.
    void onDraw(Renderer& r) override;

    static constexpr double kLivesX = 189, kLivesY = 618;  // first heart
};

}  // namespace dt
