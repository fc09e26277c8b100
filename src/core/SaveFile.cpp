/*
 * Moves the saved part of Globals to and from the save file. Numbers go under GLOBALES, and the
 * whole progress grid is one string under Datos. Each writer does its work between one open and
 * one close, so callers must not already be in the middle of their own. Reading does not trust the
 * file: numbers are bounded before conversion, and the grid replaces the current one only if its
 * size matches.
 */
#include "core/SaveFile.h"

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/IniStore.h"

namespace dt {

// Writes only part of what readAll reads: daygame, hint, ok, no, tuto, firsthint, firstzoom and
// the sound, music and vibration switches are not written here, so a change to one of them needs
// its own write, for example through writeNumbers.
void SaveFile::saveEverything(IniStore& store, const Globals& g) {
    store.open(kSaveFile);
    store.writeReal(kSecGlobal, "marcador", g.score);
    store.writeReal(kSecGlobal, "level", g.level);
    store.writeReal(kSecGlobal, "review", g.review);
    store.writeReal(kSecGlobal, "pantallas", g.pantallas);
    store.writeReal(kSecGlobal, "up", g.up);
    store.writeReal(kSecGlobal, "lose", g.lose);
    store.writeString(kSecData, "objetos", g.grid.serialize());
    // Starts at 1 because index 0 of nivel is unused; the keys run from "01" to "300".
    for (int n = 1; n <= kLevelCount; ++n) store.writeReal(kSecGlobal, levelKey(n), g.nivel[n]);
    store.close();
}

// The keys are used as given, so a level's status needs the padded form that levelKey makes.
void SaveFile::writeNumbers(IniStore& store,
                            std::initializer_list<std::pair<const char*, double>> keys) {
    store.open(kSaveFile);
    for (const auto& [key, value] : keys) store.writeReal(kSecGlobal, key, value);
    store.close();
}

// Differs from writeNumberAndGrid only in the order of the two writes.
void SaveFile::writeGridAnd(IniStore& store, const Globals& g, const char* key, double value) {
    store.open(kSaveFile);
    store.writeString(kSecData, "objetos", g.grid.serialize());
    store.writeReal(kSecGlobal, key, value);
    store.close();
}

void SaveFile::writeNumberAndGrid(IniStore& store, const Globals& g, const char* key,
                                  double value) {
    store.open(kSaveFile);
    store.writeReal(kSecGlobal, key, value);
    store.writeString(kSecData, "objetos", g.grid.serialize());
    store.close();
}

namespace {

// A stored number as a whole number; 0 when missing, and clamped so that a hand-edited or
// damaged value cannot overflow.
int readInt(const IniStore& store, const char* key) {
    double v = store.readReal(kSecGlobal, key, 0);
    // NaN is the one value unequal to itself, and it would pass both comparisons below and reach
    // the cast.
    if (v != v) return 0;
    // The bounds come before the cast because converting a double outside int's range is
    // undefined. The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

// The range of each grid row: found flags 0 or 1, found count 0 to 5, misses and hints 0 to 3.
int clampCell(int row, int v) {
    // Rows 0 to 4 are capped at 1, row 5 at 5, and rows 6 and 7 at 3. A 9 in row 5 becomes 5, and
    // a -2 in row 6 becomes 0.
    const int top = row < kRowFoundCount ? 1 : row == kRowFoundCount ? 5 : 3;
    return v < 0 ? 0 : v > top ? top : v;
}

}  // namespace

// The grid in `g` must already have its final size, since the saved one is compared with it;
// oCargar creates it in setDefaults, one timer step earlier. Numbers set before the call do not
// survive a missing key, which reads as 0.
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
        // Parsed into a separate Grid, so text that fails to parse or has other dimensions leaves
        // g.grid as it was.
        if (saved.deserialize(store.readString(kSecData, "objetos", "0")) &&
            saved.columns() == g.grid.columns() && saved.rows() == g.grid.rows()) {
            for (int c = 0; c < saved.columns(); ++c) {
                // Cells are clamped before the copy, so out-of-range values never reach g.grid.
                for (int r = 0; r < saved.rows(); ++r) saved.set(c, r, clampCell(r, saved.get(c, r)));
            }
            g.grid = saved;
        }
    }
    store.close();
}

}  // namespace dt

namespace dt {

// Returns a string literal, which the caller must not free. The # characters are part of the text
// and are returned as they stand.
const char* SaveFile::troubleText(bool writeFailed, int idioma) {
    static const char* const kUnreadable[] = {
        "Your saved progress#could not be read.#It is kept as it is, but#this session will not be saved.",
        "No se pudo leer tu progreso guardado.#Se conserva tal como está.#"
        "El progreso de ahora no se guardará.",
        "Não foi possível ler o teu progresso.#Ele fica guardado como está.#"
        "O progresso de agora não será salvo.",
        "Dein Spielstand konnte nicht gelesen werden.#Er bleibt unverändert erhalten.#"
        "Der Fortschritt jetzt wird nicht gespeichert.",
        "Не удалось прочитать сохранение.#Оно останется нетронутым.#"
        "Текущий прогресс не будет сохранён.",
        "无法读取你保存的进度。#它会原样保留。#本次游戏的进度不会保存。",
        "Ta progression n'a pas pu être lue.#Elle est conservée telle quelle.#"
        "La progression actuelle ne sera pas enregistrée.",
        "Impossibile leggere i tuoi progressi.#Restano conservati così come sono.#"
        "I progressi di ora non verranno salvati.",
        "保存データを#読み込めませんでした。#データはそのまま残します。#今回の進行は保存されません。",
    };
    static const char* const kWriteFailed[] = {
        "Your progress could not be saved.#Check that the device has free space.",
        "No se pudo guardar tu progreso.#Comprueba que el dispositivo tenga espacio libre.",
        "Não foi possível salvar o teu progresso.#Verifica se o dispositivo tem espaço livre.",
        "Dein Fortschritt konnte nicht gespeichert werden.#Prüfe, ob das Gerät freien Speicher hat.",
        "Не удалось сохранить прогресс.#Проверьте, есть ли на устройстве свободное место.",
        "无法保存你的进度。#请检查设备是否有可用空间。",
        "Ta progression n'a pas pu être enregistrée.#Vérifie que l'appareil a de la place libre.",
        "Impossibile salvare i tuoi progressi.#Controlla che il dispositivo abbia spazio libero.",
        "進行状況を保存できませんでした。#端末の空き容量を確認してください。",
    };
    // Both tables hold nine texts in the index order of kLanguageCodes; an index outside 0 to 8
    // gets the English one.
    const int i = idioma >= 0 && idioma < 9 ? idioma : 0;
    return writeFailed ? kWriteFailed[i] : kUnreadable[i];
}

}  // namespace dt
