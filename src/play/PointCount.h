#pragma once
#include "core/GameObject.h"

namespace dt {

// Counts points into the score, 8 a frame, saves the score when all are counted and goes.
class PointCount : public GameObject {
public:
    using GameObject::GameObject;
    // Every frame: 8 more points until all are counted, then saves the score.
    void onStep() override;

    int scor = 0;  // points still to count

protected:
    // Runs once the last points are in and saved, just before the count removes itself.
    virtual void onCounted() {}
};

}  // namespace dt
