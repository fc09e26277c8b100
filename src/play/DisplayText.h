#pragma once
#include <string>

#include "platform/Renderer.h"

namespace dt {

// The room a text has on one of the 222 px display plates below the photographs.
constexpr double kDisplayTextWidth = 180;

// Draws a text of the displays and the result panel centred on (cx, cy), shadowed like every
// text of the game, in `font` or, when it would be wider than `maxWidth`, in the next smaller of
// the dialog font and the small font, so that long words in some languages still fit.
void drawDisplayText(Renderer& r, const std::string& text, double cx, double cy, double maxWidth,
                     const std::string& font = "font1", Color color = kWhite);

}  // namespace dt
