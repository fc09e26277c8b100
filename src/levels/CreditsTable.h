#pragma once
#include <string>
#include <vector>

namespace dt {

// Who took each level's photograph and where it was published.
struct Credit {
    std::string site, author, url;
};

// The image credits, one row per level, read from assets/levels/credits.tsv.
class CreditsTable {
public:
    bool load(const std::string& path, std::string& error);
    // The same from the file's text; `path` names it in the error.
    bool parse(const std::string& text, const std::string& path, std::string& error);
    // The row of level lvl (1..300), or null outside the table.
    const Credit* at(int lvl) const;

private:
    std::vector<Credit> rows_;
};

}  // namespace dt
