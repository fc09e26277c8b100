#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Globals.h"
#include "core/Settings.h"
#include "levels/CreditsTable.h"
#include "levels/DifferenceRegions.h"
#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/IniStore.h"
#include "platform/Instance.h"
#include "platform/ShuffleList.h"

namespace dt {

class oControl;

// One run of the game: the frame loop, the game-wide record, the save store and the content,
// handed to every game object through the engine's context.
class Game {
public:
    // Loads the content; false with `error` naming the file when something cannot be read.
    // The kinds and screens are registered afterwards by the composition root.
    Game(Platform& platform, uint64_t seed);
    bool load(std::string& error);
    // Starts the run at the loading screen.
    void start();
    // Hands a link to the system when it is an http(s) or store link, else refuses it; the
    // trace shows either ("link URL", "link-refused URL").
    void openLink(const std::string& url);

    Platform& platform;
    Engine engine;
    Globals g;
    IniStore store;
    LevelCatalogue catalogue;
    CreditsTable credits;
    // Where the differences of the level whose picture is loaded lie, found while composing it.
    DifferenceRegions levelRegions{};
    Settings settings;
    Random random;
    oControl* control = nullptr;  // set by the controller when it is created
    // What each of the controller's timers runs, filled in by the composition root before
    // the start; an empty slot does nothing.
    using ControlStep = void (*)(Game&);
    std::array<ControlStep, Instance::kTimers> controlSteps{};
    // An ad service the composition root made for this run (the desktop's house ads), if any.
    std::unique_ptr<Ads> ownAds;
};

// The save file's name inside the save folder.
constexpr const char* kSaveFile = "save.ini";
constexpr const char* kSecGlobal = "GLOBALES";
constexpr const char* kSecData = "Datos";

}  // namespace dt
