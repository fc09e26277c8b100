#include "play/oPlayLoad.h"

#include "platform/Trace.h"
#include "play/o0.h"
#include "play/oLevel.h"
#include "play/oShowLevel.h"
#include "play/oTrans.h"
#include "play/oTrue.h"
#include "play/oTuto.h"
#include "screens/LevelPage.h"

namespace dt {

namespace {

bool playableLevel(int level) { return level >= 1 && level <= kLevelCount; }

// Told when a level's photograph or patches cannot be read; the file's name follows.
const char* brokenLevelText(int idioma) {
    static const char* const kTexts[] = {
        "This level cannot be played:#one of its files is missing or damaged.",
        "No se puede jugar este nivel:#falta uno de sus archivos o está dañado.",
        "Este nível não pode ser jogado:#um dos seus ficheiros falta ou está danificado.",
        "Dieses Level kann nicht gespielt werden:#eine seiner Dateien fehlt oder ist beschädigt.",
        "Этот уровень нельзя сыграть:#один из его файлов отсутствует или повреждён.",
        "无法进行此关卡：#它的某个文件缺失或已损坏。",
        "Ce niveau ne peut pas être joué :#un de ses fichiers manque ou est abîmé.",
        "Questo livello non si può giocare:#uno dei suoi file manca o è danneggiato.",
        "このレベルは遊べません：#ファイルがないか、壊れています。",
    };
    return kTexts[idioma >= 0 && idioma < 9 ? idioma : 0];
}

}  // namespace

void oPlayLoad::onScreenStart() {
    if (!levelFilesReady()) return;
    begin();
    placeMarks();
    if (playableLevel(G().level)) {
        restoreFound();
        setLives();
    }
    removeSelf();
}

bool oPlayLoad::levelFilesReady() {
    Globals& g = G();
    std::string error;
    if (!playableLevel(g.level) || oLevel::ensureLoaded(game(), g.level, error)) return true;
    // Nothing of the level is placed or recorded: the player picks another on the level select.
    if (platform().trace) platform().trace->line("level-broken " + error);
    // The player is shown the file, as the game names it inside its asset folder.
    std::string file = error.substr(0, error.find(": "));
    const std::string& assets = platform().assetDir;
    if (file.compare(0, assets.size() + 1, assets + "/") == 0) file.erase(0, assets.size() + 1);
    engine().message(std::string(brokenLevelText(g.idioma)) + "#" + file, {});
    openAtCurrentLevel(g);
    engine().gotoScreen("rLevel");
    removeSelf();
    return false;
}

void oPlayLoad::begin() {
    Globals& g = G();
    if (g.tuto == 0) {
        engine().create(oShowLevel::kName, 140, 293);
        g.back = 0;
        engine().create(oTrans::kName, 0, 0);
        Audio& audio = *platform().audio;
        if (!audio.isPlaying("sound_background")) audio.playLooping("sound_background");
        if (g.musica == 0) {
            audio.setGain("sound_background", 0);
        } else if (g.musica == 1) {
            audio.setGain("sound_background", 100);
        }
    } else if (g.tuto == 1) {
        oTuto::start(engine(), g);
    }
}

void oPlayLoad::placeMarks() {
    Game& game = this->game();
    const int level = game.g.level;
    if (playableLevel(level)) {
        for (const MarkKind& k : oTrue::kKinds) {
            const Difference& d = game.catalogue.at(level, k.difference);
            engine().create(k.name, d.x, k.upper ? d.y : d.lowerPointY());
        }
    } else if (level == kLevelCount + 1) {
        engine().gotoScreen("rMore");
    }
}

void oPlayLoad::restoreFound() {
    Globals& g = G();
    for (const MarkKind& k : oTrue::kKinds) {
        if (g.cell(g.level, oTrue::foundRow(k.difference)) == 0) continue;
        if (Instance* mark = engine().first(k.name)) engine().changeKind(mark, o0::kName);
    }
}

void oPlayLoad::setLives() {
    Globals& g = G();
    // A lost previous play leaves no lives: this level starts afresh.
    if (g.lives < 1) g.setCell(g.level, kRowMisses, 0);
    // A level lost earlier and entered again after another play still holds its three misses;
    // it too starts afresh rather than with no lives at all.
    if (g.cell(g.level, kRowMisses) >= 3) g.setCell(g.level, kRowMisses, 0);
    g.lives = 3 - g.cell(g.level, kRowMisses);
}

}  // namespace dt
