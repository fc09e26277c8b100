#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Grid.h"

namespace dt {

class Instance;

constexpr int kLevelCount = 300;
constexpr int kGridRows = 8;
constexpr int kLowerCopyOffset = 304;  // the lower copy lies 304 px below the upper one

// Rows of a level's column in the progress grid.
enum GridRow { kRowFound1 = 0, kRowFoundCount = 5, kRowMisses = 6, kRowHints = 7 };

// The game-wide state of one run, read and written directly by every object.
struct Globals {
    int level = 1;       // the level being played, or the next one to play (301 after 300 is won)
    int pantallas = 0;   // level-select page
    int idioma = 0;      // language index, chosen at every start-up
    int sonido = 1;      // sound effects on
    int musica = 1;      // music audible
    int vibrar = 1;      // vibration on a miss
    int review = 1;      // rating-prompt counter, 0 = never ask again
    int publi = 0;       // an interstitial is due
    int cinter = 0;      // finds and misses since the last ad
    int iturno = 0;      // interstitials since the last video ad
    int banner = 0;      // the banner is on screen
    int daygame = 1;     // which featured-game document to fetch
    int tuto = 1;        // the next play screen runs the tutorial
    int firsthint = 1;   // no hint used yet
    int firstzoom = 1;   // the magnifier not used yet
    int hint = 0;        // hints used, all levels
    int ok = 0;          // differences found on first plays
    int no = 0;          // misses on first plays
    int up = 0;          // levels completed
    int lose = 0;        // levels lost on first plays
    int back = 0;        // back-key mode
    int play = 0;        // play state of the play screen
    int win = 0;         // outcome of the level just ended
    int zoom = 0;        // the magnifier is on
    int mouse = 1;       // tap state of the level select
    int help = 0;        // hints left in the level being played
    std::vector<Instance*> l;  // lower marks still to find, gathered for a hint
    int offsetX = 0, offsetY = 8, w = 480, h = 296;  // magnifier geometry
    int score = 0;       // saved as "marcador"
    int lives = 3;       // lives left in the level being played; 3 at launch keeps stored misses
    Grid grid;           // progress: 300 columns by 8 rows
    std::array<int, kLevelCount + 1> nivel{};  // status per level 1..300 (index 0 unused)

    // Status of a level, 0 outside 1 to 300.
    int status(int lvl) const { return lvl >= 1 && lvl <= kLevelCount ? nivel[lvl] : 0; }
    // Grid cell of a level (column level - 1), 0 outside the table.
    int cell(int lvl, int row) const { return grid.get(lvl - 1, row); }
    void setCell(int lvl, int row, int v) { grid.set(lvl - 1, row, v); }
};

// The save-file key of level n: at least two digits ("01", "70", "300").
std::string levelKey(int n);

}  // namespace dt
