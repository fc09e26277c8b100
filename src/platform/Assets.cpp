// Reading of the picture and font index files.
#include "platform/Assets.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace dt {
namespace {

// Splits a line into fields, dropping everything from a '#' on.
std::vector<std::string> fields(const std::string& line) {
    // Without a '#', find gives npos and substr keeps the whole line. The cut happens anywhere in
    // a line, so names and file names can't contain a '#'.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string f;
    while (in >> f) out.push_back(f);
    return out;
}

// stol throws when there is no number or it is too large, and the catch turns both into false. The
// used count rejects trailing characters, as in "12px", and the limits make the cast to int
// lossless.
bool toInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        if (used != s.size() || v < -1000000 || v > 1000000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool toDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // The limits also reject "inf" and "nan", which stod accepts: any comparison with nan is
        // false. Unlike toInt, this may have changed out when it returns false.
        return used == s.size() && out > -1e6 && out < 1e6;
    } catch (...) {
        return false;
    }
}

// Reads an index file line by line; `parse` returns "" or what is wrong with the line.
template <class Parse>
bool readIndex(const std::string& dir, const std::string& name, std::string& error, Parse parse) {
    std::string path = dir + "/" + name;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // an editor.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f = fields(line);
        if (f.empty()) continue;
        std::string problem = parse(f);
        if (!problem.empty()) {
            error = path + " line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

}  // namespace

// Both maps are emptied first, which also drops pictures added at run time. After a failure they
// keep the entries read before the bad line.
bool AssetCatalog::load(const std::string& dir, std::string& error) {
    dir_ = dir;
    sprites_.clear();
    fonts_.clear();
    bool ok = readIndex(dir, "sprites.txt", error, [this](const std::vector<std::string>& f) {
        // All seven fields must be there, since the lines below index up to f[6].
        if (f.size() != 7) return std::string("expected: name file frames width height originX originY");
        SpriteInfo s;
        s.name = f[0];
        s.file = f[1];
        if (!toInt(f[2], s.frames) || s.frames < 1) return "bad frame count '" + f[2] + "'";
        if (!toInt(f[3], s.width) || s.width < 1) return "bad width '" + f[3] + "'";
        if (!toInt(f[4], s.height) || s.height < 1) return "bad height '" + f[4] + "'";
        if (!toDouble(f[5], s.originX)) return "bad originX '" + f[5] + "'";
        if (!toDouble(f[6], s.originY)) return "bad originY '" + f[6] + "'";
        // Checked before storing, because the assignment below would silently replace the first
        // entry.
        if (sprites_.count(s.name)) return "picture '" + s.name + "' listed twice";
        sprites_[s.name] = s;
        return std::string();
    });
    // The fonts are not read when the pictures fail, so error keeps the first problem.
    if (!ok) return false;
    return readIndex(dir, "fonts.txt", error, [this](const std::vector<std::string>& f) {
        // At least one face is required, so files is never empty for a font read here.
        if (f.size() < 3) return std::string("expected: name size file1 [file2 ...]");
        FontInfo font;
        font.name = f[0];
        if (!toInt(f[1], font.size) || font.size < 1 || font.size > 512)
            return "bad size '" + f[1] + "'";
        font.files.assign(f.begin() + 2, f.end());
        if (fonts_.count(font.name)) return "font '" + font.name + "' listed twice";
        fonts_[font.name] = font;
        return std::string();
    });
}

// Null for an unknown name. The pointer stays valid while other pictures are added, since a
// std::map does not move its entries; replacing the same picture changes what it points to, and
// load ends its life.
const SpriteInfo* AssetCatalog::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const FontInfo* AssetCatalog::font(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}

}  // namespace dt
