#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Http.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "platform/Trace.h"

namespace dt {

// Everything the game is given by the machine it runs on, chosen at start-up: the real SDL and
// desktop services for the game, recording fakes for tests.
struct Platform {
    Renderer* renderer = nullptr;
    Audio* audio = nullptr;
    Device* device = nullptr;
    Analytics* analytics = nullptr;
    Ads* ads = nullptr;
    VideoAds* videoAds = nullptr;
    Haptics* haptics = nullptr;
    Links* links = nullptr;
    Http* http = nullptr;
    Trace* trace = nullptr;
    AssetCatalog* assets = nullptr;
    std::string saveDir;   // where save.ini lives
    std::string assetDir;  // the game's content
};

}  // namespace dt
