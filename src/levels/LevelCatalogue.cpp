// Reads and checks the level catalogue.
#include "levels/LevelCatalogue.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace dt {
namespace {

// The upper copy spans y 8 to 304 and the lower y 312 to 608 of the 480 px wide screen;
// points keep a margin from each edge.
constexpr double kMinX = 7, kMaxX = 473.5;
constexpr double kMinUpperY = 13, kMaxUpperY = 297;
constexpr double kMinLowerY = 317, kMaxLowerY = 601;

std::string where(const std::string& path, int lvl, int d) {
    return path + ": level " + std::to_string(lvl) + " difference " + std::to_string(d) + ": ";
}

std::string point(double x, double y) {
    std::ostringstream s;
    s << "(" << x << ", " << y << ")";
    return s.str();
}

}  // namespace

bool LevelCatalogue::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::array<std::array<bool, kDifferences>, kLevels> seen{};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string text = line.substr(0, line.find('#'));
        std::istringstream fields(text);
        int lvl = 0, d = 0;
        double x = 0, y = 0;
        if (!(fields >> lvl)) continue;  // blank or comment
        if (!(fields >> d >> x >> y)) {
            error = path + ": line " + std::to_string(lineNo) + ": expected 'level difference x y'";
            return false;
        }
        double lowerY = 0;
        bool hasLower = static_cast<bool>(fields >> lowerY);
        std::string rest;
        if (fields >> rest) {
            error = path + ": line " + std::to_string(lineNo) + ": unexpected '" + rest + "'";
            return false;
        }
        if (lvl < 1 || lvl > kLevels || d < 1 || d > kDifferences) {
            error = path + ": line " + std::to_string(lineNo) + ": no level " +
                    std::to_string(lvl) + " difference " + std::to_string(d);
            return false;
        }
        if (seen[lvl - 1][d - 1]) {
            error = where(path, lvl, d) + "given twice";
            return false;
        }
        if (!std::isfinite(x) || !std::isfinite(y) || x < kMinX || x > kMaxX ||
            y < kMinUpperY || y > kMaxUpperY) {
            error = where(path, lvl, d) + "point " + point(x, y) + " is outside the upper copy";
            return false;
        }
        Difference& e = entries_[lvl - 1][d - 1];
        e = Difference{x, y, std::nullopt};
        if (hasLower) e.lowerY = lowerY;
        double ly = e.lowerPointY();
        if (!std::isfinite(ly) || ly < kMinLowerY || ly > kMaxLowerY) {
            error = where(path, lvl, d) + "lower point " + point(x, ly) +
                    " is outside the lower copy";
            return false;
        }
        seen[lvl - 1][d - 1] = true;
    }
    for (int lvl = 1; lvl <= kLevels; ++lvl) {
        for (int d = 1; d <= kDifferences; ++d) {
            if (!seen[lvl - 1][d - 1]) {
                error = where(path, lvl, d) + "missing";
                return false;
            }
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
