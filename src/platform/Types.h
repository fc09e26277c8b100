#pragma once
#include <cstdint>

namespace dt {

// The logical screen every frame is drawn at; the window scales it to fit.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 960;
constexpr int kFramesPerSecond = 60;

// Whole frames in a time given in seconds, as the frame loop counts them.
constexpr int secondsToFrames(double seconds) {
    return static_cast<int>(seconds * kFramesPerSecond + (seconds >= 0 ? 0.5 : -0.5));
}

// An RGBA colour, 0 to 255 per channel.
struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

// A rectangle in screen pixels.
struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

}  // namespace dt
