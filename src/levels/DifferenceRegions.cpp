// The areas of a level's differences, read from its patch list and the patches' PNG headers.
#include "levels/DifferenceRegions.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "levels/PatchList.h"

namespace dt {
namespace {

constexpr double kUpperTop = 8;  // the photograph's pixel (x, y) is the screen's (x, y + 8)
constexpr int kMaxSide = 296;

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The width and height in a PNG file's header; false when it is not a PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t pw = bigEndian(head + 16), ph = bigEndian(head + 20);
    if (pw == 0 || ph == 0 || pw > kMaxSide * 2 || ph > kMaxSide * 2) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

bool readDifferenceRegions(const std::string& assetDir, int level, DifferenceRegions& out,
                           std::string& error) {
    out = DifferenceRegions{};
    char folder[16];
    std::snprintf(folder, sizeof folder, "%03d", level);
    const std::string dir = assetDir + "/levels/" + folder;
    std::vector<PatchEntry> patches;
    if (!readPatchList(dir, patches, error)) return false;
    for (const PatchEntry& e : patches) {
        int w = 0, h = 0;
        if (!pngSize(dir + "/" + e.file, w, h)) {
            error = dir + "/" + e.file + ": not a PNG of a patch's size";
            return false;
        }
        out[e.difference - 1] = RectF{static_cast<double>(e.left), e.top + kUpperTop,
                                      static_cast<double>(w), static_cast<double>(h)};
    }
    return true;
}

}  // namespace dt
