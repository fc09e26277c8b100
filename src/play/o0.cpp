/*
 * Draws a found difference's ring, matched to its difference by position alone. The first visible
 * draw works the ring out and keeps it in ring_, so moving the object later does not move its
 * ring.
 */
#include "play/o0.h"

#include <cmath>

#include "platform/Renderer.h"

namespace dt {

void o0::onDraw(Renderer& r) {
    if (!visible) return;
    if (!ring_) ring_ = ringAt(game(), x, y);
    r.drawSprite(sprite(), ring_->frame, ring_->x, ring_->y, xscale, yscale, angle, blend,
                 alpha);
}

FoundRing o0::ringAt(const Game& game, double x, double y) {
    FoundRing plain;
    plain.x = x;
    plain.y = y;
    plain.frame = FoundRing::kPlainFrame;
    const int level = game.g.level;
    if (level < 1 || level > kLevelCount) return plain;
    std::array<Difference, 5> points;
    for (int d = 1; d <= 5; ++d) points[d - 1] = game.catalogue.at(level, d);
    const DifferenceRegions& regions = game.levelRegions;
    // The marks stand on the catalogue's points, so the place tells which difference this is.
    for (int i = 0; i < 5; ++i) {
        for (bool upper : {true, false}) {
            const double py = upper ? points[i].y : points[i].lowerPointY();
            // Half a pixel of tolerance absorbs rounding in the coordinates.
            if (std::abs(points[i].x - x) < 0.5 && std::abs(py - y) < 0.5) {
                // An area without width gives nothing to fit, so the plain ring is used, with
                // radius 12 + 4 x 4 = 28.
                if (regions[i].w <= 0) return plain;
                return FoundRing::forLevel(points, regions, upper)[i];
            }
        }
    }
    return plain;
}

}  // namespace dt
