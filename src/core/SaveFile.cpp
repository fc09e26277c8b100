#include "core/SaveFile.h"

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/IniStore.h"

namespace dt {

void SaveFile::saveEverything(IniStore& store, const Globals& g) {
    store.open(kSaveFile);
    store.writeReal(kSecGlobal, "marcador", g.score);
    store.writeReal(kSecGlobal, "level", g.level);
    store.writeReal(kSecGlobal, "review", g.review);
    store.writeReal(kSecGlobal, "pantallas", g.pantallas);
    store.writeReal(kSecGlobal, "up", g.up);
    store.writeReal(kSecGlobal, "lose", g.lose);
    store.writeString(kSecData, "objetos", g.grid.serialize());
    for (int n = 1; n <= kLevelCount; ++n) store.writeReal(kSecGlobal, levelKey(n), g.nivel[n]);
    store.close();
}

void SaveFile::writeNumbers(IniStore& store,
                            std::initializer_list<std::pair<const char*, double>> keys) {
    store.open(kSaveFile);
    for (const auto& [key, value] : keys) store.writeReal(kSecGlobal, key, value);
    store.close();
}

void SaveFile::writeGridAnd(IniStore& store, const Globals& g, const char* key, double value) {
    store.open(kSaveFile);
    store.writeString(kSecData, "objetos", g.grid.serialize());
    store.writeReal(kSecGlobal, key, value);
    store.close();
}

namespace {

// A stored number as a whole number; 0 when missing, and clamped so that a hand-edited or
// damaged value cannot overflow.
int readInt(const IniStore& store, const char* key) {
    double v = store.readReal(kSecGlobal, key, 0);
    if (v != v) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

}  // namespace

void SaveFile::readAll(IniStore& store, Globals& g) {
    store.open(kSaveFile);
    g.score = readInt(store, "marcador");
    g.daygame = readInt(store, "daygame");
    g.review = readInt(store, "review");
    g.firsthint = readInt(store, "firsthint");
    g.firstzoom = readInt(store, "firstzoom");
    g.tuto = readInt(store, "tuto");
    g.vibrar = readInt(store, "vibrar");
    g.pantallas = readInt(store, "pantallas");
    g.sonido = readInt(store, "sonido");
    g.musica = readInt(store, "musica");
    g.level = readInt(store, "level");
    g.hint = readInt(store, "hint");
    g.ok = readInt(store, "ok");
    g.no = readInt(store, "no");
    g.up = readInt(store, "up");
    g.lose = readInt(store, "lose");
    for (int n = 1; n <= kLevelCount; ++n) g.nivel[n] = readInt(store, levelKey(n).c_str());
    if (store.keyExists(kSecData, "objetos")) {
        // Only a table of the game's own size replaces the fresh one.
        Grid saved;
        if (saved.deserialize(store.readString(kSecData, "objetos", "0")) &&
            saved.columns() == g.grid.columns() && saved.rows() == g.grid.rows()) {
            g.grid = saved;
        }
    }
    store.close();
}

}  // namespace dt
