#pragma once
#include "promo/FeedObject.h"

namespace dt {

// The featured-game screen's object: fetches the featured document, shows the loading
// indicator until the game's picture has arrived, then draws the game (background, exit mark,
// enlarged picture, name) with the button that opens its page. Leaves for the start screen
// through the exit corner, after the link, or when the feed names this game itself.
class oDayGame : public FeedObject {
public:
    static constexpr const char* kName = "oDayGame";
    enum Timer { kLeave = 0, kOpenLink = 1 };
    static constexpr double kExitCorner = 70;    // releases left of and above it leave
    static constexpr double kPictureTop = 120;
    static constexpr double kPictureBottom = 500;  // a release above it pulses the button
    static constexpr double kPictureScale = 1.2;

    oDayGame() : FeedObject(kName) { depth = -5; }
    // Back-key mode 0, the loading indicator, and the request for this launch's document.
    void onCreate() override;
    // Organises the loaded list once, swaps the indicator for the button, and leaves when the
    // feed names this game.
    void onStep() override;
    void onDraw(Renderer& r) override;
    // The exit corner and the pulse of the button.
    void onReleaseAnywhere(const Touch& t) override;
    // Timer 0 leaves for the start screen; timer 1 opens entry 0's link first.
    void onTimer(int n) override;

    // The featured entry, null while nothing is shown.
    const FeedEntry* featured() const;
};

}  // namespace dt
