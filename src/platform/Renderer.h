#pragma once
#include <algorithm>
#include <string>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace dt {

// How a text is laid out: alignment around the given point, wrapping and line spacing.
struct TextStyle {
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double wrapWidth = 0;  // 0: never wrap; otherwise break lines at this width
    double lineSep = 0;    // 0: the font's own line height
    Color color = kWhite;
    double alpha = 1;
    double scale = 1;      // drawn this many times its size, around the aligned point
};

// Where a view draws: the screen region it shows and the screen area it shows it in.
struct ViewTransform {
    RectF region;  // part of the 480 x 960 screen that is shown
    RectF port;    // where on the screen it is shown
};

// The view that draws as `view` does (the screen itself when null) but only inside `area` of
// the screen it shows; false when nothing of the area is on view.
inline bool clippedView(const ViewTransform* view, const RectF& area, ViewTransform& out) {
    if (view && (view->region.w <= 0 || view->region.h <= 0)) return false;
    const RectF whole = view ? view->region : area;
    const double x0 = std::max(whole.x, area.x), y0 = std::max(whole.y, area.y);
    const double x1 = std::min(whole.x + whole.w, area.x + area.w);
    const double y1 = std::min(whole.y + whole.h, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out.region = RectF{x0, y0, x1 - x0, y1 - y0};
    if (!view) {
        out.port = out.region;
        return true;
    }
    const double sx = view->port.w / view->region.w, sy = view->port.h / view->region.h;
    out.port = RectF{view->port.x + (x0 - view->region.x) * sx,
                     view->port.y + (y0 - view->region.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy};
    return true;
}

// Draws pictures, text and rectangles onto the 480 x 960 logical screen.
// The SDL backend draws for real (window or headless surface); a null one only measures.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame, cleared to black.
    virtual void beginFrame() = 0;
    // Ends the frame: the window shows it, the headless surface keeps it for a shot.
    virtual void endFrame() = 0;

    // Draws frame `frame` of a picture with its origin at (x, y).
    virtual void drawSprite(const std::string& sprite, int frame, double x, double y,
                            double xscale, double yscale, double angle, Color blend,
                            double alpha) = 0;
    // Draws UTF-8 text with the named font.
    virtual void drawText(const std::string& font, const std::string& text, double x, double y,
                          const TextStyle& style) = 0;
    // Width and height that drawText would cover.
    virtual void measureText(const std::string& font, const std::string& text,
                             const TextStyle& style, double& w, double& h) = 0;
    virtual void fillRect(const RectF& rect, Color color, double alpha) = 0;

    // Registers (or replaces) a picture made at run time, such as the composed level picture.
    virtual void setRuntimeSprite(const std::string& name, const PixelImage& image,
                                  double originX, double originY) = 0;

    // Following draws go through a view (or straight to the screen when null), clipped to its
    // port.
    virtual void setView(const ViewTransform* view) = 0;

    // Writes the last finished frame as a PNG; false when there is none or it cannot be written.
    virtual bool saveFrame(const std::string& path) = 0;
};

}  // namespace dt
