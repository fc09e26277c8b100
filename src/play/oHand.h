#pragma once
#include "core/GameObject.h"

namespace dt {

// The blinking hand that points at a tool or a hint: 30 frames still, 10 frames tapping, over
// and over; it goes as soon as a finger is held on the screen while the level is playable.
class oHand : public GameObject {
public:
    static constexpr const char* kName = "oHand";
    static constexpr int kStill = 30;
    static constexpr int kTapping = 10;

    oHand();
    // Runs once: the still hand, tapping after 30 frames.
    void onCreate() override;
    // Timer 0: tap; timer 1: back to still.
    void onTimer(int n) override;
    // Every frame a finger is held: leaves once play is 1.
    void onHeldAnywhere(const Touch& t) override;
    // From now on the hand is drawn only inside this area of the screen (a hint's hand stays
    // inside the copy it points into, magnified or not).
    void keepWithin(const RectF& area) {
        within_ = area;
        clipped_ = true;
    }
    void onDraw(Renderer& r) override;

private:
    RectF within_;
    bool clipped_ = false;
};

}  // namespace dt
