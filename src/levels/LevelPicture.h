#pragma once
#include <string>

#include "levels/DifferenceRegions.h"
#include "platform/PixelImage.h"

namespace dt {

// The two 480 x 296 copies of a level's photograph: as shot, and with its difference patches.
struct LevelCopies {
    PixelImage upper;
    PixelImage lower;
    DifferenceRegions regions;  // where each patch lies, in screen pixels of the upper copy
};

// Reads assets/levels/NNN/photo.jpg and the patches listed in its patches.txt
// ("difference left top file" per line, photo pixels) and makes both copies.
// False with `error` naming the file at fault when a file is missing, damaged or malformed.
bool composeLevelCopies(const std::string& assetDir, int level, LevelCopies& out,
                        std::string& error);

// Makes the 480 x 608 picture of a level: the photograph at y 8 (upper copy) and the
// photograph with its five difference patches at y 312 (lower copy), dark frame between;
// `regions`, when given, receives where the differences lie.
bool composeLevelPicture(const std::string& assetDir, int level, PixelImage& out,
                         std::string& error, DifferenceRegions* regions = nullptr);

}  // namespace dt
