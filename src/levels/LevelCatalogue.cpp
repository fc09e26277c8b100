// Reads and checks the level catalogue.
#include "levels/LevelCatalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace dt {
namespace {

// The upper copy spans y 8 to 304 and the lower y 312 to 608 of the 480 px wide screen;
// points keep a margin from each edge.
constexpr double kMinX = 7, kMaxX = 473.5;
// The x range is shared by both copies, which lie one above the other, so only y needs limits per
// copy.
constexpr double kMinUpperY = 13, kMaxUpperY = 297;
// These are the upper limits moved down by 304: 13 + 304 = 317 and 297 + 304 = 601. A point
// without its own lower y that passes the upper check therefore passes the lower one too.
constexpr double kMinLowerY = 317, kMaxLowerY = 601;

std::string where(const std::string& path, int lvl, int d) {
    return path + ": level " + std::to_string(lvl) + " difference " + std::to_string(d) + ": ";
}

// Streaming prints 120 as "120", where std::to_string would give "120.000000" in the message.
std::string point(double x, double y) {
    std::ostringstream s;
    s << "(" << x << ", " << y << ")";
    return s.str();
}

// The whole of `t` as a number; "nan", "inf" and trailing characters are not numbers.
bool wholeInt(const std::string& t, int& out) {
    // from_chars skips no blanks and takes no leading '+'. It stops at the first character that
    // doesn't fit, so "12a" is rejected by the pointer check below and a value too large for an
    // int by the error code.
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}
bool wholeReal(const std::string& t, double& out) {
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    // from_chars reads "nan" and "inf" as valid doubles. A nan would then slip through the range
    // checks in parse, because every comparison with it is false.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}

}  // namespace

bool LevelCatalogue::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

// Entries are stored as their lines are read, so a failed parse leaves the table partly
// overwritten. Use the catalogue only after a true result.
bool LevelCatalogue::parse(const std::string& text, const std::string& path, std::string& error) {
    std::array<std::array<bool, kDifferences>, kLevels> seen{};
    int lineNo = 0;
    std::vector<std::string> f;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts: it ends at the text's size, and start then
        // moves past the end and stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // The words before any comment, split at blanks, as a stream would split them.
        f.clear();
        // Without a '#', find gives npos, and min turns that into the length of the line.
        const size_t stop = std::min(line.find('#'), line.size());
        for (size_t i = 0; i < stop;) {
            while (i < stop && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            size_t j = i;
            while (j < stop && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            // Blanks at the end of the line leave i and j both at stop, so no empty word is added.
            // A '\r' counts as a blank, so files with Windows line ends read the same.
            if (j > i) f.push_back(line.substr(i, j - i));
            i = j;
        }
        if (f.empty()) continue;  // blank or comment
        const std::string at = path + ": line " + std::to_string(lineNo) + ": ";
        if (f.size() > 5) {
            error = at + "unexpected '" + f[5] + "'";
            return false;
        }
        int lvl = 0, d = 0;
        double x = 0, y = 0, lowerY = 0;
        const bool hasLower = f.size() == 5;
        // The count is tested first, so f[0] to f[3] exist when they are read; f[4] is read only
        // when there are five words.
        if (f.size() < 4 || !wholeInt(f[0], lvl) || !wholeInt(f[1], d) || !wholeReal(f[2], x) ||
            !wholeReal(f[3], y) || (hasLower && !wholeReal(f[4], lowerY))) {
            error = at + "expected 'level difference x y [lowerY]', got '" + line + "'";
            return false;
        }
        // This must come before seen and entries_ are indexed with lvl - 1 and d - 1.
        if (lvl < 1 || lvl > kLevels || d < 1 || d > kDifferences) {
            error = path + ": line " + std::to_string(lineNo) + ": no level " +
                    std::to_string(lvl) + " difference " + std::to_string(d);
            return false;
        }
        if (seen[lvl - 1][d - 1]) {
            error = where(path, lvl, d) + "given twice";
            return false;
        }
        if (x < kMinX || x > kMaxX ||
            y < kMinUpperY || y > kMaxUpperY) {
            error = where(path, lvl, d) + "point " + point(x, y) + " is outside the upper copy";
            return false;
        }
        Difference& e = entries_[lvl - 1][d - 1];
        e = Difference{x, y, std::nullopt};
        if (hasLower) e.lowerY = lowerY;
        // Without a fifth word this is y + 304, so y 100 gives 404. With one it is the given
        // value, which can be out of bounds although the upper point is fine.
        double ly = e.lowerPointY();
        if (ly < kMinLowerY || ly > kMaxLowerY) {
            error = where(path, lvl, d) + "lower point " + point(x, ly) +
                    " is outside the lower copy";
            return false;
        }
        seen[lvl - 1][d - 1] = true;
    }
    // With every line read, look for gaps and for differences that coincide within a level.
    for (int lvl = 1; lvl <= kLevels; ++lvl) {
        for (int d = 1; d <= kDifferences; ++d) {
            if (!seen[lvl - 1][d - 1]) {
                error = where(path, lvl, d) + "missing";
                return false;
            }
            // Comparing with the earlier differences only covers each pair once. Those have
            // already passed the missing check, so both points come from this text. The comparison
            // is exact and ignores lowerY.
            for (int o = 1; o < d; ++o) {
                const Difference& a = at(lvl, o);
                const Difference& b = at(lvl, d);
                if (a.x == b.x && a.y == b.y) {
                    error = where(path, lvl, d) + "shares its point with difference " +
                            std::to_string(o);
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace dt
