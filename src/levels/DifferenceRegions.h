#pragma once
#include <array>
#include <string>

#include "platform/Types.h"

namespace dt {

// Where each of a level's five differences lies as an area: the rectangle its patch covers,
// in screen pixels of the upper copy (the lower copy's area lies 304 px below).
using DifferenceRegions = std::array<RectF, 5>;

// Reads assets/levels/NNN/patches.txt and the size of each patch picture (from the PNG header
// alone). False with `error` when a line, a file name or a picture is missing or malformed;
// the regions of differences it could not read are then empty.
bool readDifferenceRegions(const std::string& assetDir, int level, DifferenceRegions& out,
                           std::string& error);

}  // namespace dt
