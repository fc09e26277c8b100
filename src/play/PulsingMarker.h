#pragma once
#include <string>

#include "core/GameObject.h"

namespace dt {

// A marker that pulses for as long as it lives: from full size it shrinks by 0.02 a frame to
// 0.4 and grows back to 1, a cycle of 60 frames. The hint's markers and the tutorial's use it.
class PulsingMarker : public GameObject {
public:
    explicit PulsingMarker(std::string kind);
    // Runs once: the marker picture, shrinking first.
    void onCreate() override;
    // Every frame: one step of the pulse.
    void onStep() override;

    int tete = 1;  // 1 shrinking, 2 growing

    static constexpr double kStep = 0.02;
    static constexpr double kSmallest = 0.4;
};

// One of the tutorial's two pulsing markers: no time limit and no touch handling.
class oTutoHint : public PulsingMarker {
public:
    static constexpr const char* kName = "oTutoHint";
    oTutoHint();
};

}  // namespace dt
