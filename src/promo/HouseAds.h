#pragma once
#include <string>

#include "platform/Overlay.h"
#include "platform/Services.h"
#include "promo/Feed.h"

namespace dt {

class Game;

// The desktop's ad service: "house" ads that the game draws itself from the more-games
// feed. The interstitial is a full-screen card of one game whose close control appears after a
// short delay; it answers "Ready" once that game's picture has arrived. The banner is a strip
// of one game along the bottom edge. Neither ever covers the photographs while a level is
// playable: the strip stays below them and the card opens only at a level's end.
class HouseAds : public Ads, public Overlay {
public:
    static constexpr int kCloseDelay = 180;  // frames before the card can be closed
    static constexpr double kStripHeight = 50;

    explicit HouseAds(Game& game);

    void init(const std::string& interstitialId) override {}
    void loadInterstitial() override;
    std::string interstitialStatus() const override { return card_.ready ? "Ready" : "Not Ready"; }
    void showInterstitial() override;
    void addBanner(const std::string& bannerId, int sizeCode) override;
    int bannerWidth() const override;
    int bannerHeight() const override;
    void moveBanner(int x, int y) override;
    void removeBanner() override;

    bool input(const InputEvent& ev) override;
    void step() override;
    void draw(Renderer& r) override;

    bool cardOpen() const { return open_; }
    bool closeShown() const { return open_ && openFrames_ >= kCloseDelay; }
    bool stripShown() const { return banner_ && strip_.ready; }
    // The strip's top edge on the 480 x 960 screen.
    double stripTop() const;
    // Where the card's close control and button stand.
    static constexpr double kCloseX = 418, kCloseY = 182, kButtonX = 240, kButtonY = 700;
    const FeedEntry* cardEntry() const;

private:
    // One game picked for the card or the strip, and its picture.
    struct Pick {
        int index = -1;  // in the list
        int request = 0;
        bool ready = false;
        std::string picture;
        int width = 0, height = 0;
    };
    void fetch();
    void pick(Pick& p, const std::string& pictureName);
    void close();
    bool playable() const;

    Game& game_;
    FeedList list_;
    bool fetching_ = false, fetched_ = false;
    bool wantCard_ = false;
    int next_ = 0;  // the next game to pick, in turn
    Pick card_, strip_;
    bool open_ = false;
    int openFrames_ = 0;
    bool banner_ = false;
    int bannerX_ = 0, bannerY_ = 0;
    bool stripPressed_ = false;
};

}  // namespace dt
