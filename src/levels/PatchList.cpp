// The patch list of a level, read the same way for composing its picture and sizing its rings.
#include "levels/PatchList.h"

#include <fstream>
#include <sstream>

namespace dt {
namespace {

constexpr int kDifferences = 5;

// A patch file name stays inside the level's folder.
bool plainName(const std::string& name) {
    // Both kinds of slash are refused, so the same list is accepted or rejected alike on every
    // platform.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

bool readPatchList(const std::string& levelDir, std::vector<PatchEntry>& out, std::string& error) {
    out.clear();
    const std::string path = levelDir + "/patches.txt";
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Indexed by the difference number itself, so slot 0 is never used.
    bool given[kDifferences + 1] = {};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment needs its '#' in the first column. After leading blanks it would be read as an
        // entry and rejected.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
        std::istringstream f(line);
        PatchEntry e;
        std::string rest;
        // The order matters: a fifth word makes the line fail, so a file name can't contain
        // blanks, and the range of difference is tested before it indexes given.
        if (!(f >> e.difference >> e.left >> e.top >> e.file) || (f >> rest) ||
            e.difference < 1 || e.difference > kDifferences || given[e.difference] ||
            !plainName(e.file)) {
            error = path + ": line " + std::to_string(lineNo) +
                    ": expected 'difference left top file', one line for each of 1 to 5";
            return false;
        }
        given[e.difference] = true;
        e.line = lineNo;
        out.push_back(e);
    }
    // Repeats were refused above, so finding all five here means that the list holds exactly five
    // entries.
    for (int d = 1; d <= kDifferences; ++d) {
        if (!given[d]) {
            error = path + ": no patch for difference " + std::to_string(d);
            return false;
        }
    }
    return true;
}

}  // namespace dt
