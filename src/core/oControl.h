#pragma once
#include "core/GameObject.h"

namespace dt {

// The controller: made on the loading screen and kept for the whole run. It holds the game's
// constants and settings and carries the cross-cutting steps on its timers.
class oControl : public GameObject {
public:
    static constexpr const char* kName = "oControl";
    // Timers and the steps they carry.
    enum Timer {
        kAdDue = 0,          // an ad becomes due: load an interstitial
        kRatingTick = 1,     // one minute of running time for the rating counter
        kShowInter = 2,      // show the interstitial
        kShowVideo = 3,      // show a video ad
        kRatingPrompt = 4,   // ask for a rating
        kResultPanel = 5,    // open the result panel
        kFind = 6,           // register a find and test for the win
        kSaveAll = 7,        // save everything
        kInterReload = 8,    // one more interstitial load
    };

    oControl() : GameObject(kName) { persistent = true; }
    // Runs on the loading screen's first frame: settings, services, first timers.
    void onCreate() override;
    // Runs each armed timer's step.
    void onTimer(int n) override;
    // Each frame: tells the player, once a run, of a save file that cannot be read or written.
    void onStep() override;
    void onDraw(Renderer&) override {}

    // Constants and settings, fixed at creation.
    int level = 300;        // number of levels
    int maxpantallas = 38;  // level-select pages
    std::string gamename, gurl, irul, ganalytics, gbanner, ginter, aid, ainter, av4vc;
    int showinter = 240;    // seconds from a shown ad to the next one being due
    int trueinter = 20;     // finds and misses that make an ad due
};

}  // namespace dt
