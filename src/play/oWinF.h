#pragma once
#include "core/GameObject.h"

namespace dt {

// The result badge over the dimmed picture at the end of a level: pulses once, growing to
// 1.12 and back to 1.
class oWinF : public GameObject {
public:
    static constexpr const char* kName = "oWinF";
    oWinF();
    // Runs once: the win picture, and the pulse starting on the next frame.
    void onCreate() override;
    // Timer 0: growing; timer 1: shrinking back.
    void onTimer(int n) override;

private:
    void setScale(double s) { xscale = yscale = s; }
};

}  // namespace dt
