// The areas of a level's differences, read from its patch list and the patches' PNG headers.
#include "levels/DifferenceRegions.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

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

bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

bool readDifferenceRegions(const std::string& assetDir, int level, DifferenceRegions& out,
                           std::string& error) {
    out = DifferenceRegions{};
    char folder[16];
    std::snprintf(folder, sizeof folder, "%03d", level);
    const std::string dir = assetDir + "/levels/" + folder;
    std::ifstream list(dir + "/patches.txt");
    if (!list) {
        error = dir + "/patches.txt: cannot be read";
        return false;
    }
    std::array<bool, 5> seen{};
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        int d = 0, left = 0, top = 0;
        std::string file;
        int w = 0, h = 0;
        if (!(in >> d >> left >> top >> file) || d < 1 || d > 5 || !plainName(file) ||
            !pngSize(dir + "/" + file, w, h)) {
            error = dir + "/patches.txt: bad line '" + line + "'";
            return false;
        }
        out[d - 1] = RectF{static_cast<double>(left), top + kUpperTop, static_cast<double>(w),
                           static_cast<double>(h)};
        seen[d - 1] = true;
    }
    for (int d = 0; d < 5; ++d) {
        if (!seen[d]) {
            error = dir + "/patches.txt: no patch for difference " + std::to_string(d + 1);
            return false;
        }
    }
    return true;
}

}  // namespace dt
