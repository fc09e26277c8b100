#include "core/oCargar.h"

#include "core/Language.h"
#include "core/SaveFile.h"
#include "platform/IniStore.h"
#include "core/oControl.h"

namespace dt {

void oCargar::onCreate() { setTimer(0, 1); }

void oCargar::onTimer(int n) {
    if (n == 0) {
        setDefaults();
        setTimer(1, 1);
    } else if (n == 1) {
        loadSaved();
        removeSelf();
    }
}

void oCargar::setDefaults() {
    Globals& g = G();
    g.firsthint = 1;
    g.firstzoom = 1;
    g.tuto = 1;
    g.iturno = 0;
    g.banner = 0;
    g.daygame = 1;
    g.sonido = 1;
    g.musica = 1;
    g.vibrar = 1;
    g.up = 0;
    g.lose = 0;
    g.hint = 0;
    g.ok = 0;
    g.no = 0;
    g.back = 0;
    g.review = 1;
    g.cinter = 0;
    g.level = 1;
    g.zoom = 0;
    g.grid = Grid(control().level, kGridRows);
}

void oCargar::loadSaved() {
    Globals& g = G();
    g.idioma = languageIndex(platform().device->languageCode());
    const DialogLabels& words = dialogLabels(g.idioma);
    engine().setDialogLabels(words.yes, words.no, words.ok);
    platform().analytics->event("Idioma", std::to_string(g.idioma));
    SaveFile::readAll(game().store, g);
    repairUnsavedWins();
}

// Earlier versions kept a win only at the result panel's save: a player who left before it
// kept a level with all five differences found but never completed. Such a level is
// completed now, as the win would have done, and the repair saved at once.
void oCargar::repairUnsavedWins() {
    Globals& g = G();
    IniStore& store = game().store;
    bool repaired = false;
    for (int n = 1; n <= kLevelCount; ++n) {
        if (g.nivel[n] != 1 || g.cell(n, kRowFoundCount) != 5) continue;
        if (!repaired) store.open(kSaveFile);
        repaired = true;
        g.nivel[n] = 2;
        g.up += 1;
        store.writeReal(kSecGlobal, levelKey(n), 2);
    }
    if (!repaired) return;
    store.writeReal(kSecGlobal, "up", g.up);
    store.close();
}

}  // namespace dt
