// Header checks for downloaded pictures.
#include "platform/sdl/PictureCheck.h"

#include "platform/PixelImage.h"

namespace dt {
namespace {

// Judges a picture from its bytes before a decoder sees them. declaredSize reads the size from a
// PNG header or lets jpegSize walk the JPEG segments, wholePng follows the PNG chunks to the end,
// and sane runs both before the real decode. The byte readers here check no bounds, so their
// callers test the length first. Both formats store numbers with the high byte first.
unsigned at(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned be16(const std::string& b, size_t i) { return at(b, i) << 8 | at(b, i + 1); }
unsigned long be32(const std::string& b, size_t i) {
    return static_cast<unsigned long>(be16(b, i)) << 16 | be16(b, i + 2);
}

bool jpegSize(const std::string& b, int& w, int& h) {
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (at(b, i) != 0xff) return false;
        unsigned marker = at(b, i + 1);
        if (marker == 0xff) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length after them, so only their two bytes are
        // skipped.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            i += 2;
            continue;
        }
        // 0xc4, 0xc8 and 0xcc lie in the frame range but do not start a frame.
        bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                     marker != 0xcc;
        if (frame) {
            if (i + 9 > b.size()) return false;
            h = static_cast<int>(be16(b, i + 5));
            w = static_cast<int>(be16(b, i + 7));
            return true;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // no frame header before the data
        // The length counts its own two bytes but not the marker's: 16 moves i on by 18.
        i += 2 + be16(b, i + 2);
    }
    return false;
}

}  // namespace

bool PictureCheck::declaredSize(const std::string& b, int& width, int& height) {
    width = height = 0;
    static const std::string pngMagic("\x89PNG\r\n\x1a\n", 8);
    if (b.size() >= 24 && b.compare(0, 8, pngMagic) == 0 && b.compare(12, 4, "IHDR") == 0) {
        unsigned long w = be32(b, 16), h = be32(b, 20);
        if (w > 0x7fffffff || h > 0x7fffffff) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (b.size() >= 4 && at(b, 0) == 0xff && at(b, 1) == 0xd8) return jpegSize(b, width, height);
    return false;
}

bool PictureCheck::wholePng(const std::string& b) {
    static const std::string pngMagic("\x89PNG\r\n\x1a\n", 8);
    if (b.compare(0, 8, pngMagic) != 0) return true;
    size_t i = 8;
    while (i + 12 <= b.size()) {
        const unsigned long length = be32(b, i);
        // A chunk is 12 bytes plus its data. The loop condition keeps this subtraction from
        // wrapping, and a huge length never enters a sum.
        if (length > b.size() - i - 12) return false;
        const bool end = b.compare(i + 4, 4, "IEND") == 0;
        i += 12 + length;
        if (end) return true;
    }
    return false;
}

bool PictureCheck::sane(const std::string& bytes, int maxSide) {
    int w = 0, h = 0;
    if (!declaredSize(bytes, w, h) || w < 1 || h < 1 || w > maxSide || h > maxSide) return false;
    if (!wholePng(bytes)) return false;
    PixelImage image;
    return loadImageMemory(bytes, image) && image.width == w && image.height == h;
}

}  // namespace dt
