#pragma once
#include "core/GameObject.h"

namespace dt {

// A miss area over one copy of the photograph (oFalse1 upper, oFalse2 lower): a release on it
// while play is on costs a life, shows a cross in both copies and may lose the level.
class oFalse : public GameObject {
public:
    // The two copies, 480 x 296 each: y 8 to 304 and y 312 to 608.
    static constexpr double kCopyTop[2] = {8, 312};
    static constexpr double kCopyWidth = 480, kCopyHeight = 296;

    explicit oFalse(bool upper);
    // Runs once: takes the copy's invisible touch area.
    void onCreate() override;
    // Finger lifted over the copy, after any mark under it has judged the release.
    void onRelease(const Touch& t) override;
    // Draws nothing: the area is only a touch target.
    void onDraw(Renderer&) override {}

private:
    void miss(const Touch& t);
    bool upper_;
};

}  // namespace dt
