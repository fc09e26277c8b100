#pragma once
#include <string>

#include "platform/PixelImage.h"

namespace dt {

// Makes the 480 x 608 picture of a level: the photograph at y 8 (upper copy) and the
// photograph with its five difference patches at y 312 (lower copy), dark frame between.
bool composeLevelPicture(const std::string& assetDir, int level, PixelImage& out,
                         std::string& error);

}  // namespace dt
