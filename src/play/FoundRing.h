#pragma once
#include <array>

#include "levels/DifferenceRegions.h"
#include "levels/LevelCatalogue.h"

namespace dt {

// Where the ring of a found difference is drawn and how large: big enough to circle the
// difference's area, small enough not to run into its neighbours' rings, and wholly inside
// its copy of the photograph.
struct FoundRing {
    double x = 0, y = 0;  // centre
    int frame = 0;        // of spr_found: radius kSmallest + kStep * frame
    double radius() const { return kSmallest + kStep * frame; }

    static constexpr double kSmallest = 12, kStep = 4;
    static constexpr int kFrames = 13;
    // The line with its dark edges reaches kLine beyond the radius, its shadow kEdge.
    static constexpr double kLine = 5, kEdge = 7;
    // The ring used when a level's areas cannot be read.
    static constexpr int kPlainFrame = 4;

    // The five rings of a level in one copy (upper or lower), from the catalogue's points and
    // the differences' areas (upper-copy screen pixels).
    static std::array<FoundRing, 5> forLevel(const std::array<Difference, 5>& points,
                                             const DifferenceRegions& regions, bool upper);
};

}  // namespace dt
