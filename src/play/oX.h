#pragma once
#include "core/GameObject.h"

namespace dt {

// The cross shown where a miss was made; goes by itself after two seconds.
class oX : public GameObject {
public:
    static constexpr const char* kName = "oX";
    oX();
    // Runs once: arms its two seconds.
    void onCreate() override;
    // Timer 0: its time is up.
    void onTimer(int n) override;
};

}  // namespace dt
