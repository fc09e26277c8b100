#pragma once
#include "play/PulsingMarker.h"

namespace dt {

// A hint's marker over a difference still to find, one in each copy: pulses for 5 seconds, and
// a release on any marker takes every marker away. It only points: the mark or miss area
// beneath still judges the same release.
class oHint2 : public PulsingMarker {
public:
    static constexpr const char* kName = "oHint2";
    static constexpr double kLifeSeconds = 5;

    oHint2();
    // Runs once: pulsing, and gone after 5 seconds.
    void onCreate() override;
    // Timer 0: its time is up.
    void onTimer(int n) override;
    // Finger lifted over it: every hint marker goes.
    void onRelease(const Touch& t) override;
};

}  // namespace dt
