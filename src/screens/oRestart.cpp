/*
 * Puts the restart question in the player's language and acts on the answer: yes erases the save
 * and restarts the game, no only restarts the screen.
 */
#include "screens/oRestart.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/Language.h"
#include "platform/IniStore.h"

namespace dt {

const char* oRestart::question(int idioma) {
    static const char* const kText[kLanguageCount] = {
        "Are you sure you want to restart? All saved data will be lost.",
        "Seguro que desea recomenzar? Se perderan todos los datos guardados.",
        "Tem certeza de que deseja reiniciar? Todos os dados salvos serão perdidos.",
        "Sind Sie sicher, dass Sie neu starten? Alle gespeicherten Daten gehen verloren.",
        "Вы уверены, что хотите перезапустить? Все сохраненные данные будут потеряны.",
        "您确定要重新启动？所有保存的数据都将丢失。",
        "Etes-vous sûr que vous voulez recommencer ? Toutes les données enregistrées seront "
        "perdues.",
        "Sei sicuro di voler riavviare? Tutti i dati salvati verranno persi.",
        "リスタートしてもよろしいですか？全ての保存データが削除されます。",
    };
    return kText[idioma >= 0 && idioma < kLanguageCount ? idioma : 0];
}

void oRestart::eraseSaveFile(Game& game) {
    IniStore& store = game.store;
    const std::string path = game.platform.saveDir + "/" + kSaveFile;
    // Removed before the early return below, so a leftover temporary file goes even when there is
    // no save.
    std::remove((path + ".tmp").c_str());
    if (!store.fileExists(kSaveFile)) return;
    store.deleteFile(kSaveFile);
    // Still there after the delete: the new game's text is written over it instead.
    if (!store.fileExists(kSaveFile)) return;
    std::ifstream seed(game.platform.assetDir + "/newgame.ini", std::ios::binary);
    std::ostringstream text;
    text << seed.rdbuf();
    IniStore::writeFileAtomically(path, text.str());
}

void oRestart::action() {
    Game& g = game();
    // The answer arrives after action() has returned, so the callback holds the Game and uses
    // nothing of this button.
    engine().question(question(G().idioma), [&g](bool yes) {
        if (yes) {
            eraseSaveFile(g);
            g.engine.restartGame();
        } else {
            g.engine.restartScreen();
        }
    });
}

}  // namespace dt
