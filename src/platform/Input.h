#pragma once

namespace dt {

// One touch position: in the 480 x 960 screen, and raw in device pixels.
struct Touch {
    double x = 0, y = 0;
    double rawX = 0, rawY = 0;
    double rawScale = 1;  // device pixels per screen unit where the touch was made
};

// What the input edge hands the frame loop; SDL events are turned into these at the edge.
struct InputEvent {
    enum class Type { Press, Move, Release, Back };
    Type type = Type::Press;
    Touch touch;
};

}  // namespace dt
