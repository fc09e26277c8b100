#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dt {

// Where one difference lies: its point in the upper copy and, rarely, its own lower y.
struct Difference {
    double x = 0, y = 0;
    std::optional<double> lowerY;
    double lowerPointY() const { return lowerY ? *lowerY : y + 304; }
};

// The five difference points of each of the 300 levels, read from assets/levels/catalogue.txt.
class LevelCatalogue {
public:
    static constexpr int kLevels = 300;
    static constexpr int kDifferences = 5;

    // Reads the catalogue; false with `error` naming the file and the entry at fault when an
    // entry is missing, malformed or out of bounds, or the file cannot be read.
    // Every line that is not blank or a comment must be one whole entry.
    bool load(const std::string& path, std::string& error);
    // The same from the file's text; `path` names it in the error.
    bool parse(const std::string& text, const std::string& path, std::string& error);
    // Difference d (1..5) of level lvl (1..300).
    const Difference& at(int lvl, int d) const { return entries_[lvl - 1][d - 1]; }

private:
    std::array<std::array<Difference, kDifferences>, kLevels> entries_{};
};

}  // namespace dt
