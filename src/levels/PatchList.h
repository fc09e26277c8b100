#pragma once
#include <string>
#include <vector>

namespace dt {

// One line of a level's patches.txt: which difference, where its patch lies in the photograph
// and the patch file's name inside the level's folder.
struct PatchEntry {
    int difference = 0;
    int left = 0;
    int top = 0;
    std::string file;
    int line = 0;  // its line in patches.txt, for messages
};

// Reads `levelDir`/patches.txt ("difference left top file" a line, each of 1 to 5 once, plain
// file names only), in the file's order. False with `error` naming the file and line at fault.
bool readPatchList(const std::string& levelDir, std::vector<PatchEntry>& out, std::string& error);

}  // namespace dt
