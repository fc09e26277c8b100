#pragma once
#include "core/GameObject.h"

namespace dt {

// The fade overlay at the start of a level: opaque black fading out over 34 frames.
class oTrans : public GameObject {
public:
    static constexpr const char* kName = "oTrans";
    oTrans();
    // Runs once: fully opaque.
    void onCreate() override;
    // Every frame: a little more transparent, gone once fully transparent.
    void onStep() override;
};

}  // namespace dt
