#include "levels/LevelPicture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace dt {
namespace {

constexpr int kWidth = 480, kHeight = 608;
constexpr int kPhotoH = 296;
constexpr int kUpperTop = 8, kLowerTop = 312;
constexpr uint8_t kFrame[4] = {20, 24, 32, 255};

void blit(const PixelImage& photo, PixelImage& out, int top) {
    for (int y = 0; y < kPhotoH; ++y) {
        std::memcpy(out.at(0, top + y), photo.at(0, y), static_cast<size_t>(kWidth) * 4);
    }
}

// Blends a patch with its alpha over the lower copy; parts outside the photograph are cut.
void blend(const PixelImage& patch, PixelImage& out, int left, int top) {
    for (int y = 0; y < patch.height; ++y) {
        int py = top + y;
        if (py < 0 || py >= kPhotoH) continue;
        for (int x = 0; x < patch.width; ++x) {
            int px = left + x;
            if (px < 0 || px >= kWidth) continue;
            const uint8_t* s = patch.at(x, y);
            uint8_t* d = out.at(px, kLowerTop + py);
            unsigned a = s[3];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        }
    }
}

}  // namespace

bool composeLevelPicture(const std::string& assetDir, int level, PixelImage& out,
                         std::string& error) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "%03d", level);
    const std::string dir = assetDir + "/levels/" + folder;
    PixelImage photo;
    if (!loadImageFile(dir + "/photo.jpg", photo) || photo.width != kWidth ||
        photo.height != kPhotoH) {
        error = dir + "/photo.jpg: missing or not 480 x 296";
        return false;
    }
    out.width = kWidth;
    out.height = kHeight;
    out.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    for (size_t i = 0; i < out.rgba.size(); i += 4) std::memcpy(&out.rgba[i], kFrame, 4);
    blit(photo, out, kUpperTop);
    blit(photo, out, kLowerTop);
    // patches.txt: one line per difference, "difference left top file" in photo pixels.
    std::ifstream in(dir + "/patches.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        int d = 0, left = 0, top = 0;
        std::string file;
        if (!(f >> d >> left >> top >> file) || file.find('/') != std::string::npos) continue;
        PixelImage patch;
        if (!loadImageFile(dir + "/" + file, patch)) {
            error = dir + "/" + file + ": missing or damaged";
            return false;
        }
        blend(patch, out, left, top);
    }
    return true;
}

}  // namespace dt
