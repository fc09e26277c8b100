#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dt {

// A decoded picture in memory: width x height pixels, 4 bytes each (R, G, B, A), rows top down.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Decodes a PNG, JPEG or BMP file; false (and an empty image) when the file is missing, damaged,
// cut short or declares more than 8192 pixels a side.
// Implemented by the platform backend.
bool loadImageFile(const std::string& path, PixelImage& out);

// Decodes a PNG, JPEG or BMP file only when its header declares at most maxWidth x maxHeight and
// the file is whole (a JPEG must end with its end marker), so that a huge or cut-off picture
// is refused before anything allocates its pixels.
bool loadImageFileWithin(const std::string& path, int maxWidth, int maxHeight, PixelImage& out);

// Decodes a PNG or JPEG held in memory (a downloaded picture); a PNG whose chunks are cut
// short is refused before it reaches the decoder.
bool loadImageMemory(const std::string& bytes, PixelImage& out);

// Writes a PNG file; false when it cannot be written.
bool saveImagePng(const std::string& path, const PixelImage& image);

}  // namespace dt
