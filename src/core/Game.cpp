/*
 * Sets up the state shared by a run, checks the content before play and passes links on. The
 * constructor makes the Game the engine's context, which is how game objects get back to it. load
 * first tests that the files can be read, then loads settings, catalogue and credits, and stops at
 * the first failure with the reason in error. start then hands control to the loading screen.
 */
#include "core/Game.h"

#include <unistd.h>

#include "core/CoreObjects.h"
#include "platform/Trace.h"

namespace dt {
namespace {

constexpr const char* kSounds[] = {"sound_button", "sound_correct", "sound_error",
                                   "sound_lose",   "sound_victory", "sound_background"};

bool fileReadable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

}  // namespace

Game::Game(Platform& p, uint64_t seed)
    : platform(p),
      engine(p),
      store(p.saveDir, p.assetDir + "/newgame.ini", p.trace),
      random(seed) {
    // GameObject::game() casts the context back to Game* unchecked, so it has to stay a Game.
    engine.setContext(this);
}

bool Game::load(std::string& error) {
    const std::string& dir = platform.assetDir;
    if (!fileReadable(dir + "/newgame.ini")) {
        error = dir + "/newgame.ini: missing";
        return false;
    }
    // Without an asset table the picture and font checks are skipped; the sounds below are checked
    // either way.
    if (platform.assets) {
        for (const auto& [name, info] : platform.assets->sprites()) {
            if (!info.file.empty() && !fileReadable(platform.assets->path(info.file))) {
                error = platform.assets->path(info.file) + ": missing (picture " + name + ")";
                return false;
            }
        }
        for (const auto& [name, info] : platform.assets->fonts()) {
            for (const std::string& f : info.files) {
                if (!fileReadable(platform.assets->path(f))) {
                    error = platform.assets->path(f) + ": missing (font " + name + ")";
                    return false;
                }
            }
        }
    }
    for (const char* s : kSounds) {
        std::string path = dir + "/sounds/" + s + ".ogg";
        if (!fileReadable(path)) {
            error = path + ": missing";
            return false;
        }
    }
    if (!settings.load(dir, platform.saveDir, platform.device->osType(), error)) return false;
    if (!catalogue.load(dir + "/levels/catalogue.txt", error)) return false;
    if (!credits.load(dir + "/levels/credits.tsv", error)) return false;
    return true;
}

void Game::openLink(const std::string& url) {
    // Decided before the trace, so a refused link is logged too, though not opened.
    const bool safe = isSafeLink(url);
    if (platform.trace) {
        // A refused address may hold anything: controls are written as %XX so that it stays
        // one line.
        static const char* kHex = "0123456789ABCDEF";
        std::string shown;
        // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative
        // and pass for controls. A newline, 0x0A, becomes %0A: the high half gives 0, the low half
        // 10 gives A.
        for (unsigned char c : url) {
            if (c < 0x20 || c == 0x7f) {
                shown += '%';
                shown += kHex[c >> 4];
                shown += kHex[c & 15];
            } else {
                shown += static_cast<char>(c);
            }
        }
        platform.trace->line((safe ? "link " : "link-refused ") + shown);
    }
    if (safe && platform.links) platform.links->open(url);
}

void Game::start() { engine.start(CoreObjects::kLoadingScreen); }

}  // namespace dt
