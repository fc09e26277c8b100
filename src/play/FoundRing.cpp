#include "play/FoundRing.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

constexpr double kMargin = 5;  // between an area's edge and the inside of its ring's line
constexpr double kGap = 2;     // between two neighbouring rings
constexpr double kCopyLeft = 0, kCopyRight = 480, kCopyHeight = 296;
constexpr double kCopyTop[2] = {8, 312};
constexpr double kLowerOffset = 304;

double largest() { return FoundRing::kSmallest + FoundRing::kStep * (FoundRing::kFrames - 1); }

}  // namespace

std::array<FoundRing, 5> FoundRing::forLevel(const std::array<Difference, 5>& points,
                                             const DifferenceRegions& regions, bool upper) {
    std::array<double, 5> px{}, py{}, r{};
    for (int i = 0; i < 5; ++i) {
        px[i] = points[i].x;
        py[i] = upper ? points[i].y : points[i].lowerPointY();
        RectF a = regions[i];
        if (!upper) a.y += kLowerOffset;
        // Far enough from the point to take in the whole area, left and right, up and down.
        double reach = 0;
        if (a.w > 0 && a.h > 0) {
            reach = std::max({px[i] - a.x, a.x + a.w - px[i], py[i] - a.y, a.y + a.h - py[i]});
        }
        r[i] = std::clamp(reach + kMargin + kEdge / 2, kSmallest, largest());
    }
    std::array<FoundRing, 5> out{};
    const double top = kCopyTop[upper ? 0 : 1];
    auto place = [&] {
        for (int i = 0; i < 5; ++i) {
            FoundRing& ring = out[i];
            ring.frame = std::clamp(static_cast<int>(std::floor((r[i] - kSmallest) / kStep)), 0,
                                    kFrames - 1);
            const double reach = ring.radius() + kEdge;
            ring.x = std::clamp(px[i], kCopyLeft + reach, kCopyRight - reach);
            ring.y = std::clamp(py[i], top + reach, top + kCopyHeight - reach);
        }
    };
    // Neighbours share the room between them in proportion to their sizes; a ring moved in
    // from an edge may come nearer a neighbour, so placing and sharing go round a few times.
    for (int pass = 0; pass < 4; ++pass) {
        place();
        for (int i = 0; i < 5; ++i) {
            for (int j = i + 1; j < 5; ++j) {
                const double d = std::hypot(out[i].x - out[j].x, out[i].y - out[j].y);
                const double room = d - 2 * kLine - kGap;
                if (r[i] + r[j] > room) {
                    const double share = std::max(0.0, room) / (r[i] + r[j]);
                    r[i] = std::max(kSmallest, r[i] * share);
                    r[j] = std::max(kSmallest, r[j] * share);
                }
            }
        }
    }
    place();
    return out;
}

}  // namespace dt
