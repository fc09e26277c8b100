// Reads the per-level image credits.
#include "levels/CreditsTable.h"

#include <fstream>
#include <sstream>

namespace dt {

bool CreditsTable::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // The file is read as bytes, so carriage returns reach parse, which removes them.
    text << file.rdbuf();
    return parse(text.str(), path, error);
}

bool CreditsTable::parse(const std::string& text, const std::string& path, std::string& error) {
    std::istringstream in(text);
    // Rows are gathered in a local table and moved into rows_ only when all levels have passed, so
    // a failed parse leaves the earlier credits in place.
    std::vector<Credit> rows(300);
    std::vector<bool> seen(300, false);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        size_t start = 0;
        for (;;) {
            size_t tab = line.find('\t', start);
            // Two tabs in a row give an empty field rather than being merged, so the check below
            // can notice it.
            f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (!line.empty() && line.back() == '\r') f.back().pop_back();
        int lvl = 0;
        // lvl stays 0 unless there are exactly four fields and a level of one to three digits,
        // which stoi can hold. The test below then stops at lvl < 1, before it touches fields that
        // may not exist.
        if (f.size() == 4 && !f[0].empty() && f[0].size() <= 3 &&
            f[0].find_first_not_of("0123456789") == std::string::npos) {
            lvl = std::stoi(f[0]);
        }
        if (lvl < 1 || lvl > 300 || f[1].empty() || f[2].empty() || f[3].empty()) {
            error = path + ": line " + std::to_string(lineNo) +
                    ": expected 'level<TAB>site<TAB>author<TAB>url'";
            return false;
        }
        if (seen[lvl - 1]) {
            error = path + ": level " + std::to_string(lvl) + ": given twice";
            return false;
        }
        rows[lvl - 1] = Credit{f[1], f[2], f[3]};
        seen[lvl - 1] = true;
    }
    for (int i = 0; i < 300; ++i) {
        if (!seen[i]) {
            error = path + ": level " + std::to_string(i + 1) + ": missing";
            return false;
        }
    }
    rows_ = std::move(rows);
    return true;
}

// Levels count from 1. The pointer leads into the table and is invalidated by the next successful
// parse.
const Credit* CreditsTable::at(int lvl) const {
    if (lvl < 1 || lvl > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[lvl - 1];
}

}  // namespace dt
