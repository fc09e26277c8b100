#pragma once
#include "promo/FeedObject.h"

namespace dt {

// The more-games list: fetches the more-games document and, once the last entry's picture has
// arrived, draws one 176 px row per game (picture, name, wrapped description, play button) on
// its own background, scrolled by oView2. A tap on a play button opens that game's link.
class oMoreGames : public FeedObject {
public:
    static constexpr const char* kName = "oMoreGames";
    // The list's layout, in list coordinates (they scroll with the view).
    static constexpr double kTop = 70;         // the list background starts here
    static constexpr double kMargin = 32;
    static constexpr double kPicture = 144;    // pictures are drawn 144 x 144
    static constexpr double kPitch = 176;      // picture + margin
    static constexpr double kFirstBand = 86;   // top of row 0's band
    static constexpr double kTextX = 208;      // 2 x margin + picture
    static constexpr Color kBackground{244, 239, 228, 255};
    static constexpr Color kShading{230, 222, 206, 255};
    static constexpr Color kNameColour{34, 30, 26, 255};
    static constexpr Color kDescriptionColour{88, 82, 74, 255};
    static constexpr Color kButtonTint{255, 226, 150, 255};

    oMoreGames() : FeedObject(kName) { depth = 500; }
    // Back-key mode 0, the loading indicator and the request.
    void onCreate() override;
    // Organises the loaded list once, drops the indicator and starts the scrolling.
    void onStep() override;
    void onDraw(Renderer& r) override;
    // A release that is not the end of a drag opens the nearest play button's link.
    void onReleaseAnywhere(const Touch& t) override;

    // Height of the drawn list from the list's top edge: the bottom of the last row's band.
    double listHeight() const { return kFirstBand + kPitch * list.shown(); }
    // Centre of row i's play button, and the button picture's width.
    void buttonCentre(int i, double& cx, double& cy) const;
    double buttonWidth() const;
    // The view's top (0 while the list does not scroll).
    double viewTop() const;

private:
    bool scrolling_ = false;  // oView2 has been made
};

}  // namespace dt
