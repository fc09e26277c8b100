#pragma once
#include "core/GameObject.h"

namespace dt {

// The level display: "Level 12" on its plate beside the lives for the whole level. It also
// remembers how the level began (its number, the score, whether it was a first play) for the
// result panel's words.
class oLevelInfo : public GameObject {
public:
    static constexpr const char* kName = "oLevelInfo";
    oLevelInfo();
    // Runs once as the play screen starts: the plate, and the level as it begins.
    void onCreate() override;
    // Draws the plate and the level's number.
    void onDraw(Renderer& r) override;

    int level() const { return level_; }
    int scoreAtStart() const { return scoreAtStart_; }
    bool firstPlay() const { return firstPlay_; }

private:
    int level_ = 0;
    int scoreAtStart_ = 0;
    bool firstPlay_ = false;
};

}  // namespace dt
