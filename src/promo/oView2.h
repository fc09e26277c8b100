#pragma once
#include "core/GameObject.h"

namespace dt {

// Scrolls the more-games list: while a finger is held the list follows it, kept between the
// top of the list and the bottom of its last row. Knows whether the current touch has dragged.
class oView2 : public GameObject {
public:
    static constexpr const char* kName = "oView2";
    // Movement from the press, in screen pixels, past which a touch counts as a drag.
    static constexpr double kDragSlop = 12;

    oView2() : GameObject(kName) { visible = false; }
    // Follows the held finger and clamps the view.
    void onHeldAnywhere(const Touch& t) override;
    void onStep() override;
    void onDraw(Renderer&) override {}

    // The bottom of the scroll range: 0 for a list that fits the screen.
    double maxTop() const;
    double top = 0;          // the view's top edge in list coordinates
    bool dragged = false;    // the current (or last) touch moved past the slop

private:
    bool held_ = false;
    double last_ = 0, pressY_ = 0;
};

}  // namespace dt
