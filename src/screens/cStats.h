#pragma once
#include "core/GameObject.h"

namespace dt {

// The statistics: the labelled panel of the player's language, the score above and the five
// counters (levels completed, levels lost, hints, differences found, misses) in one
// right-aligned column, each number a shadow pair.
class cStats : public GameObject {
public:
    static constexpr const char* kName = "cStats";
    cStats() : GameObject(kName) { depth = 50; }
    void onDraw(Renderer& r) override;
};

// The words beside the options screen's switches and under its erase button, in the player's
// language.
class oOptionLabels : public GameObject {
public:
    static constexpr const char* kName = "oOptionLabels";
    oOptionLabels() : GameObject(kName) { depth = 50; }
    void onDraw(Renderer& r) override;

    // Sound, music, vibration, erase: the four words of a language (English outside 0 to 8).
    static const char* const* words(int idioma);
};

}  // namespace dt
