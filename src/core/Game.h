#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/Globals.h"
#include "core/Settings.h"
#include "levels/CreditsTable.h"
#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/IniStore.h"
#include "platform/ShuffleList.h"

namespace dt {

class oControl;

// One run of the game: the frame loop, the game-wide record, the save store and the content,
// handed to every game object through the engine's context.
class Game {
public:
    // Loads the content; false with `error` naming the file when something cannot be read.
    Game(Platform& platform, uint64_t seed);
    bool load(std::string& error);
    // Starts the run at the loading screen.
    void start();

    Platform& platform;
    Engine engine;
    Globals g;
    IniStore store;
    LevelCatalogue catalogue;
    CreditsTable credits;
    Settings settings;
    Random random;
    oControl* control = nullptr;  // set by the controller when it is created
};

// The save file's name inside the save folder.
constexpr const char* kSaveFile = "save.ini";
constexpr const char* kSecGlobal = "GLOBALES";
constexpr const char* kSecData = "Datos";

}  // namespace dt
