#pragma once
// A whole game for tests: the headless harness with recording fakes, the real assets and a
// fresh save folder that is removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Harness.h"
#include "support/TempDir.h"

namespace dt::test {

inline std::string assetDir() { return DT_SOURCE_ASSETS; }

// The save file a new game reads, with some keys replaced: "key=value" lines for GLOBALES.
inline std::string newGameSave(const std::string& overrides) {
    std::ifstream in(assetDir() + "/newgame.ini");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text + overrides;  // later duplicates win
}

// Owns a save folder and a started harness.
struct TestGame {
    explicit TestGame(HarnessOptions o = {}) {
        options = o;
        options.saveDir = save.path();
        options.assetDir = assetDir();
    }
    // Starts the game; the save folder may be filled before.
    Harness& start() {
        h = std::make_unique<Harness>(options);
        if (!h->start()) throw std::runtime_error("game did not start: " + h->error());
        return *h;
    }
    // Starts and runs the loading screen to its end (2 s and one frame).
    Harness& startAndLoad() {
        start();
        h->steps(121);
        return *h;
    }

    TempDir save;
    HarnessOptions options;
    std::unique_ptr<Harness> h;
};

}  // namespace dt::test
