#pragma once
#include <string>

namespace dt {

// The words of the play screen's displays and of the result panel, in the nine languages
// (indexed by `idioma`; English outside 0 to 8).
struct PlayWords {
    // "Level" on the level banner's ribbon.
    static std::string levelWord(int idioma);
    // "Level 12" on the level display and the result panel.
    static std::string level(int idioma, int level);
    // The result panel's title after a win and after a loss.
    static std::string wonTitle(int idioma);
    static std::string lostTitle(int idioma);
    // "+640 points", in the plural the number takes.
    static std::string points(int idioma, int points);
};

}  // namespace dt
