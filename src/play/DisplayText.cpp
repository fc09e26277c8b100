/*
 * Picks a font by measured width, then draws the text twice: a black copy down and to the right,
 * the coloured one over it.
 */
#include "play/DisplayText.h"

#include "core/ShadowText.h"

namespace dt {

void drawDisplayText(Renderer& r, const std::string& text, double cx, double cy, double maxWidth,
                     const std::string& font, Color color) {
    TextStyle style = centredText();
    std::string shown = font;
    // fontSmall is never measured: widths of 220 and 190 against 180 end there.
    for (const char* smaller : {"fontDialog", "fontSmall"}) {
        double w = 0, h = 0;
        r.measureText(shown, text, style, w, h);
        if (w <= maxWidth) break;
        shown = smaller;
    }
    style.color = kBlack;
    r.drawText(shown, text, cx + 1, cy + 1, style);
    style.color = color;
    r.drawText(shown, text, cx - 1, cy - 1, style);
}

}  // namespace dt
