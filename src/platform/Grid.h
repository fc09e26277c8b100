#pragma once
#include <string>
#include <vector>

namespace dt {

// A two-dimensional table of whole numbers, column by row, with a serial form that restores
// its size and every cell.
class Grid {
public:
    Grid() = default;
    Grid(int columns, int rows) { resize(columns, rows); }

    void resize(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Out-of-range cells read as 0 and ignore writes.
    int get(int column, int row) const;
    void set(int column, int row, int value);

    // "columns,rows:" then every cell, column by column, separated by commas.
    std::string serialize() const;
    // Rebuilds the table from serialize()'s form; false (table unchanged) when the text is not one.
    bool deserialize(const std::string& text);

private:
    int columns_ = 0, rows_ = 0;
    std::vector<int> cells_;
};

}  // namespace dt
