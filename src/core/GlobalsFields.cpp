/*
 * Finds an int field of Globals from its name by scanning a fixed table, with an exact,
 * case-sensitive match. The pointer returned leads into the caller's own Globals, so writing
 * through it changes the live state, and it is valid only as long as that object.
 */
#include "core/GlobalsFields.h"

#include "core/Globals.h"

namespace dt {

int* globalsField(Globals& g, const std::string& name) {
    struct Field {
        const char* name;
        int Globals::*member;
    };
    // Member pointers rather than addresses let one static table serve whichever Globals is passed
    // in. "marcador", the key used in the save file, and "score" reach the same field.
    static const Field kFields[] = {
        {"level", &Globals::level},     {"pantallas", &Globals::pantallas},
        {"idioma", &Globals::idioma},   {"sonido", &Globals::sonido},
        {"musica", &Globals::musica},   {"vibrar", &Globals::vibrar},
        {"review", &Globals::review},   {"publi", &Globals::publi},
        {"cinter", &Globals::cinter},   {"iturno", &Globals::iturno},
        {"banner", &Globals::banner},   {"daygame", &Globals::daygame},
        {"tuto", &Globals::tuto},       {"firsthint", &Globals::firsthint},
        {"firstzoom", &Globals::firstzoom}, {"hint", &Globals::hint},
        {"ok", &Globals::ok},           {"no", &Globals::no},
        {"up", &Globals::up},           {"lose", &Globals::lose},
        {"back", &Globals::back},       {"play", &Globals::play},
        {"win", &Globals::win},         {"zoom", &Globals::zoom},
        {"mouse", &Globals::mouse},     {"help", &Globals::help},
        {"score", &Globals::score},     {"marcador", &Globals::score},
        {"lives", &Globals::lives},
    };
    for (const Field& f : kFields) {
        if (name == f.name) return &(g.*(f.member));
    }
    return nullptr;
}

}  // namespace dt
