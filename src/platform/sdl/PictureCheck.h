#pragma once
#include <string>

namespace dt {

// Reads the size a PNG or JPEG declares in its header, without decoding it, so that a
// downloaded picture too large to be sane is refused before anything allocates its pixels.
class PictureCheck {
public:
    // False when the bytes are not a PNG or JPEG whose header can be read.
    static bool declaredSize(const std::string& bytes, int& width, int& height);
    // False for a PNG whose chunks do not run whole up to its end chunk: the decoder would read
    // past the end of a cut-off file (and, in some versions, never stop). Other bytes pass.
    static bool wholePng(const std::string& bytes);
    // A PNG or JPEG of at least 1 x 1 and at most maxSide x maxSide that decodes.
    static bool sane(const std::string& bytes, int maxSide);
};

}  // namespace dt
