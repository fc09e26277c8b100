// Device facts on a desktop.
#include "platform/sdl/DesktopDevice.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Types.h"

namespace dt {

// Answers each question about the machine from an override where one is set, and otherwise from
// the system. An overriding language is returned as given, while a name from SDL or the
// environment goes through languageOf, which cuts it to two letters. The network answer comes from
// the kernel's route table read as text, and the display size falls back to the game's own screen
// size. No answer is kept, so a later call sees a changed system.
std::string DesktopDevice::languageOf(const std::string& locale) {
    if (locale.size() < 2) return "en";
    std::string code;
    for (int i = 0; i < 2; ++i) {
        unsigned char c = static_cast<unsigned char>(locale[i]);
        if (!std::isalpha(c)) return "en";
        code += static_cast<char>(std::tolower(c));
    }
    // A third letter means a longer code: "es" and "es_ES" give "es", but "fil_PH" gives "en"
    // rather than "fi".
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return "en";
    return code;
}

std::string DesktopDevice::languageCode() const {
    if (language_) return *language_;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied before the free, because the strings belong to the block that SDL_free releases.
        std::string first = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!first.empty()) return languageOf(first);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is set and not empty decides, even when languageOf can only make
        // "en" of it.
        if (v && *v) return languageOf(v);
    }
    return "en";
}

bool DesktopDevice::hasDefaultRoute(const std::string& routeTable) {
    std::istringstream in(routeTable);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // The flags are hexadecimal text: "0003" gives 3, whose lowest bit marks the route as up.
        unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        bool up = (f & 0x1) != 0;
        if (up && destination == "00000000" && iface != "lo") return true;
    }
    return false;
}

bool DesktopDevice::networkConnected() const {
    if (network_) return *network_;
    std::ifstream in("/proc/net/route");
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    return hasDefaultRoute(text.str());
}

bool DesktopDevice::displaySize(int& w, int& h) const {
    SDL_DisplayMode mode;
    // On failure w and h stay untouched, so the callers' defaults stand.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(0, &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return true;
}

int DesktopDevice::displayWidth() const {
    int w = kScreenWidth, h = kScreenHeight;
    displaySize(w, h);
    return w;
}

int DesktopDevice::displayHeight() const {
    int w = kScreenWidth, h = kScreenHeight;
    displaySize(w, h);
    return h;
}

void DesktopDevice::setPowerSaving(bool on) {
    if (on) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

}  // namespace dt
