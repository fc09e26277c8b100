#pragma once
#include <algorithm>

#include "platform/Types.h"

namespace dt {

// Where the 480 x 960 screen sits in a window of any size: scaled to fit, aspect kept, centred.
struct Letterbox {
    double x = 0, y = 0, scale = 1;

    static Letterbox fit(int windowW, int windowH) {
        Letterbox b;
        if (windowW <= 0 || windowH <= 0) return b;
        b.scale = std::min(static_cast<double>(windowW) / kScreenWidth,
                           static_cast<double>(windowH) / kScreenHeight);
        b.x = (windowW - kScreenWidth * b.scale) / 2;
        b.y = (windowH - kScreenHeight * b.scale) / 2;
        return b;
    }
    double width() const { return kScreenWidth * scale; }
    double height() const { return kScreenHeight * scale; }
};

}  // namespace dt
