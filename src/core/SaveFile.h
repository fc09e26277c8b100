#pragma once
#include <initializer_list>
#include <string>

namespace dt {

struct Globals;
class IniStore;

// The save file's write sites: each opens save.ini, writes its keys in order and closes it.
class SaveFile {
public:
    // The save-everything step: score, level, review, page, up, lose, grid, every status.
    static void saveEverything(IniStore& store, const Globals& g);
    // Writes GLOBALES keys with the values given, in order, in one open and close.
    static void writeNumbers(IniStore& store,
                             std::initializer_list<std::pair<const char*, double>> keys);
    // Writes the grid ("objetos" in Datos), then the GLOBALES number `key`, in one open/close.
    static void writeGridAnd(IniStore& store, const Globals& g, const char* key, double value);
    // Writes the GLOBALES number `key`, then the grid, in one open and close.
    static void writeNumberAndGrid(IniStore& store, const Globals& g, const char* key,
                                   double value);
    // Reads every saved field over `g` (0 for a missing key) and the grid when it is saved.
    // Grid cells are clamped to their row's range.
    static void readAll(IniStore& store, Globals& g);
    // What the player is told, in language `idioma`, of a save file that exists but cannot be
    // read (`writeFailed` false) or of progress that could not be written.
    static const char* troubleText(bool writeFailed, int idioma);
};

}  // namespace dt
