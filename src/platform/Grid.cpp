/*
 * Stores a bounded table of ints in one flat vector, column after column, and converts it to and
 * from text; get(), set() and serialize() all rely on that layout.
 */
#include "platform/Grid.h"

#include <charconv>

namespace dt {
namespace {
constexpr int kMaxCells = 1 << 20;
}

// Sets every cell to 0, even when the size is unchanged. A negative size or one above the limit
// gives an empty 0 by 0 table.
void Grid::resize(int columns, int rows) {
    if (columns < 0 || rows < 0 || static_cast<long long>(columns) * rows > kMaxCells) {
        columns = rows = 0;
    }
    columns_ = columns;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(columns) * rows, 0);
}

int Grid::get(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    return cells_[static_cast<size_t>(column) * rows_ + row];
}

void Grid::set(int column, int row, int value) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    // With 4 rows, cell (2, 1) is at 2 * 4 + 1 = 9.
    cells_[static_cast<size_t>(column) * rows_ + row] = value;
}

std::string Grid::serialize() const {
    std::string out = std::to_string(columns_) + "," + std::to_string(rows_) + ":";
    out.reserve(out.size() + cells_.size() * 2);
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(cells_[i]);
    }
    return out;
}

bool Grid::deserialize(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    int cols = 0, rows = 0;
    auto r1 = std::from_chars(p, end, cols);
    if (r1.ec != std::errc() || r1.ptr == end || *r1.ptr != ',') return false;
    auto r2 = std::from_chars(r1.ptr + 1, end, rows);
    if (r2.ec != std::errc() || r2.ptr == end || *r2.ptr != ':') return false;
    // Checked before reserve(), so a huge size in the text can't cause a huge allocation.
    if (cols <= 0 || rows <= 0 || static_cast<long long>(cols) * rows > kMaxCells) return false;
    std::vector<int> cells;
    cells.reserve(static_cast<size_t>(cols) * rows);
    p = r2.ptr + 1;
    while (p < end) {
        int v = 0;
        auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc()) return false;
        cells.push_back(v);
        p = r.ptr;
        if (p < end) {
            if (*p != ',') return false;
            ++p;
            // A trailing comma is refused.
            if (p == end) return false;
        }
    }
    if (cells.size() != static_cast<size_t>(cols) * rows) return false;
    // Members change only from here on, after the whole text has passed.
    columns_ = cols;
    rows_ = rows;
    cells_.swap(cells);
    return true;
}

}  // namespace dt
