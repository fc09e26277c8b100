#pragma once
#include <string>

#include "platform/Services.h"

namespace dt {

// The settings supplied with the build, chosen by operating system: store links, ad and
// analytics ids, ad pacing, the game's title in the feed and the promotion server's address.
// Read from assets/settings.ini; a settings.ini in the save folder may override any key.
struct Settings {
    std::string gamename, gurl, irul, ganalytics, analyticsEndpoint;
    std::string gbanner, ginter, aid, ainter, av4vc;
    std::string promoServer;
    int showinter = 0;  // seconds; 0: the system default (240, iOS 360)
    int trueinter = 0;  // 0: the system default (20, iOS 30)
    int houseAds = 1;   // the desktop shows its own ads for the feed's games; 0: none

    // Reads both files for `os`; false with `error` when the bundled file is missing.
    bool load(const std::string& assetDir, const std::string& saveDir, OsType os,
              std::string& error);
};

}  // namespace dt
