#pragma once
#include "core/Globals.h"

namespace dt {

constexpr int kLevelsPerPage = 8;
constexpr int kPageCount = (kLevelCount + kLevelsPerPage - 1) / kLevelsPerPage;  // 38

// The level-select page to show. A page outside 1 to 38 (a first launch's save holds none, and
// a player who finished every level with Next has level 301) becomes the last page, so that no
// thumbnail ever stands for a level below 1 or above 300.
inline int levelPage(Globals& g) {
    if (g.pantallas < 1 || g.pantallas > kPageCount) g.pantallas = kPageCount;
    return g.pantallas;
}

// Readies the level select to open as its button opens it: taps answered, and the page of the
// current level when that is one of the 300 (otherwise the page last shown).
inline void openAtCurrentLevel(Globals& g) {
    g.mouse = 1;
    if (g.level >= 1 && g.level <= kLevelCount) g.pantallas = (g.level + 7) / 8;
    levelPage(g);
}

// The level shown in slot k (1 to 8) of page p.
inline int levelInSlot(int page, int k) { return kLevelsPerPage * page - kLevelsPerPage + k; }

}  // namespace dt
