#pragma once
#include <string>

#include "platform/Renderer.h"

namespace dt {

// The game's way of drawing a text on screen: a black copy first, then a white copy over it,
// `dx`, `dy` pixels up and to the left of the black one.
inline void drawShadowText(Renderer& r, const std::string& font, const std::string& text,
                           double blackX, double blackY, double dx, double dy, TextStyle style) {
    style.color = kBlack;
    r.drawText(font, text, blackX, blackY, style);
    style.color = kWhite;
    r.drawText(font, text, blackX - dx, blackY - dy, style);
}

// Centred on the point both ways.
inline TextStyle centredText() {
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    return style;
}

}  // namespace dt
