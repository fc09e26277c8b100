#include "core/oCargar.h"

#include "core/Language.h"
#include "core/SaveFile.h"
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
}

}  // namespace dt
