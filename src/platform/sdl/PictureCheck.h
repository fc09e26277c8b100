#pragma once
#include <string>

namespace dt {

// Reads the size a PNG or JPEG declares in its header, without decoding it, so that a
// downloaded picture too large to be sane is refused before anything allocates its pixels.
class PictureCheck {
public:
    // False when the bytes are not a PNG or JPEG whose header can be read.
    static bool declaredSize(const std::string& bytes, int& width, int& height);
    // A PNG or JPEG of at least 1 x 1 and at most maxSide x maxSide that decodes.
    static bool sane(const std::string& bytes, int maxSide);
};

}  // namespace dt
