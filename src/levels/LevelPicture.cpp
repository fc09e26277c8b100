// Composes a level's two copies from its photograph and difference patches.
#include "levels/LevelPicture.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "levels/PatchList.h"

namespace dt {
namespace {

// From top to bottom: 8 rows of frame, 296 of photograph, 8 of frame, then 296 of photograph from
// y 312 to the bottom edge at 608.
constexpr int kWidth = 480, kHeight = 608;
constexpr int kPhotoW = 480, kPhotoH = 296;
constexpr int kUpperTop = 8, kLowerTop = 312;
constexpr uint8_t kFrame[4] = {20, 24, 32, 255};

// Blends a patch, which lies inside the photograph, with its alpha over it.
void blend(const PixelImage& patch, PixelImage& photo, int left, int top) {
    for (int y = 0; y < patch.height; ++y) {
        const int py = top + y;
        // Rows and columns outside the photograph are skipped, so blend writes within its bounds
        // even for a patch that sticks out.
        if (py < 0 || py >= kPhotoH) continue;
        for (int x = 0; x < patch.width; ++x) {
            const int px = left + x;
            if (px < 0 || px >= kPhotoW) continue;
            const uint8_t* s = patch.at(x, y);
            const unsigned a = s[3];
            if (a == 0) continue;
            uint8_t* d = photo.at(px, py);
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value instead of down: patch 200 at alpha 100
                // over 50 gives 27750 / 255 = 108.8, stored as 109. Alpha 255 gives exactly the
                // patch's colour. The photograph's own alpha byte is not touched.
                d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            }
        }
    }
}

void blit(const PixelImage& photo, PixelImage& out, int top) {
    for (int y = 0; y < kPhotoH; ++y) {
        // Whole rows are copied at four bytes a pixel. This works because the photograph is
        // exactly as wide as the picture; composeLevelCopies rejects any other size.
        std::memcpy(out.at(0, top + y), photo.at(0, y), static_cast<size_t>(kPhotoW) * 4);
    }
}

}  // namespace

bool composeLevelCopies(const std::string& assetDir, int level, LevelCopies& out,
                        std::string& error) {
    // Checked before the folder name is made: the range keeps it to three digits, such as "007"
    // for level 7.
    if (level < 1 || level > 300) {
        error = "level " + std::to_string(level) + ": no such level";
        return false;
    }
    char folder[16];
    std::snprintf(folder, sizeof folder, "%03d", level);
    const std::string dir = assetDir + "/levels/" + folder;
    // The limits passed to the loader are maxima, so the exact size is tested as well; a smaller
    // photograph would break the fixed-size copying in blit.
    if (!loadImageFileWithin(dir + "/photo.jpg", kPhotoW, kPhotoH, out.upper) ||
        out.upper.width != kPhotoW || out.upper.height != kPhotoH) {
        error = dir + "/photo.jpg: missing, damaged or not 480 x 296";
        return false;
    }
    // The lower copy starts out identical, and patches are blended into it alone, so the upper one
    // stays as shot.
    out.lower = out.upper;
    std::vector<PatchEntry> patches;
    if (!readPatchList(dir, patches, error)) return false;
    // Patches go on in the order of the list, so where two overlap the later one lies on top.
    for (const PatchEntry& e : patches) {
        PixelImage patch;
        if (!loadImageFileWithin(dir + "/" + e.file, kPhotoW, kPhotoH, patch)) {
            error = dir + "/" + e.file + ": missing, damaged or larger than the photograph";
            return false;
        }
        // Checked in wide numbers: a huge offset must not wrap round into the photograph.
        if (e.left < 0 || e.top < 0 || static_cast<long long>(e.left) + patch.width > kPhotoW ||
            static_cast<long long>(e.top) + patch.height > kPhotoH) {
            error = dir + "/patches.txt: line " + std::to_string(e.line) + ": " + e.file +
                    " does not lie inside the photograph";
            return false;
        }
        blend(patch, out.lower, e.left, e.top);
        // The index is in range and each slot is filled once, because readPatchList accepts only a
        // list with each of 1 to 5 exactly once. Adding kUpperTop turns photo rows into screen
        // rows: top 100 becomes y 108.
        out.regions[e.difference - 1] =
            RectF{static_cast<double>(e.left), static_cast<double>(e.top + kUpperTop),
                  static_cast<double>(patch.width), static_cast<double>(patch.height)};
    }
    return true;
}

bool composeLevelPicture(const std::string& assetDir, int level, PixelImage& out,
                         std::string& error, DifferenceRegions* regions) {
    LevelCopies copies;
    // Composing into a local first means that a failure leaves out and regions as they were.
    if (!composeLevelCopies(assetDir, level, copies, error)) return false;
    if (regions) *regions = copies.regions;
    out.width = kWidth;
    out.height = kHeight;
    out.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    // The whole picture is filled with the frame colour; the two copies then cover all but rows 0
    // to 7 and 304 to 311.
    for (size_t i = 0; i < out.rgba.size(); i += 4) std::memcpy(&out.rgba[i], kFrame, 4);
    blit(copies.upper, out, kUpperTop);
    blit(copies.lower, out, kLowerTop);
    return true;
}

}  // namespace dt
