/*
 * Fetches the more-games feed, picks entries from it in turn for a full-screen card and a bottom
 * strip, then draws both and handles their touches. loadInterstitial and addBanner can come before
 * the feed has arrived: they leave their wish in wantCard_ or banner_, and the feed's answer
 * starts the picture requests. A Pick turns ready once its picture has registered, and neither the
 * card nor the strip is shown before that. While the card is open it takes all input and hides the
 * strip.
 */
#include "promo/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/ShadowText.h"
#include "platform/Renderer.h"
#include "promo/FeedObject.h"

namespace dt {
namespace {

constexpr Color kCard{244, 239, 228, 255};
constexpr Color kInk{34, 30, 26, 255};
constexpr Color kGrey{88, 82, 74, 255};
constexpr Color kStrip{26, 30, 38, 255};
constexpr RectF kCardRect{30, 150, 420, 640};
constexpr double kPictureBox = 256;
constexpr double kCloseRadius = 35;

}  // namespace

HouseAds::HouseAds(Game& game) : game_(game), list_(game.settings.gamename) {}

bool HouseAds::playable() const {
    return game_.engine.screen() == "rPlay" && game_.g.play != 0;
}

// Runs at most one request at a time. A failed answer clears fetching_ but leaves fetched_ false,
// so the next loadInterstitial or addBanner tries again; after a success the feed is not fetched
// again.
void HouseAds::fetch() {
    if (fetching_ || fetched_) return;
    fetching_ = true;
    const std::string url = FeedObject::baseAddress(game_) +
                            FeedObject::documentName(game_, "moregames.html");
    game_.engine.httpGet(url, [this](const HttpResult& r) {
        fetching_ = false;
        fetched_ = r.ok && list_.parse(r.body, nullptr);
        if (!fetched_) return;
        // This game's own entry is never advertised to its players.
        list_.entries.erase(std::remove_if(list_.entries.begin(), list_.entries.end(),
                                           [this](const FeedEntry& e) {
                                               return e.gameName == list_.THISGAME;
                                           }),
                            list_.entries.end());
        // Serves the wishes made while the feed was on its way. Both picks advance the same next_,
        // so with two or more games the card gets entry 0 and the strip entry 1.
        if (wantCard_) pick(card_, "promo/house/card");
        if (banner_) pick(strip_, "promo/house/strip");
    });
}

// Does nothing while this pick's picture is still on its way or the list is empty. Otherwise it
// takes the next game in turn: with 3 games shown and next_ at 4, the index is 4 % 3 = 1. A failed
// picture leaves request 0 and ready false, so the following call moves on to another game.
void HouseAds::pick(Pick& p, const std::string& pictureName) {
    if (p.request != 0 || list_.shown() == 0) return;
    p = Pick{};
    p.index = next_++ % list_.shown();
    const std::string url = FeedObject::pictureAddress(game_, list_.entry(p.index).imageAddress);
    // The callback keeps a reference to the Pick, so `p` must be a member such as card_ or strip_,
    // not a local.
    p.request = game_.engine.httpPicture(url, [this, &p, pictureName](const HttpResult& r) {
        p.request = 0;
        p.ready = r.ok && FeedObject::registerPicture(game_.platform, r.body, pictureName,
                                                      p.width, p.height);
        if (p.ready) p.picture = pictureName;
    });
}

void HouseAds::loadInterstitial() {
    wantCard_ = true;
    if (!fetched_) {
        fetch();
        return;
    }
    // A ready card is kept until it has been shown, so repeated loads do not use up games.
    if (!card_.ready) pick(card_, "promo/house/card");
}

// Ignores the call when there is no ready picture, the card is already open or a level is
// playable. The frame count restarts so that each opening has its full close delay.
void HouseAds::showInterstitial() {
    if (!card_.ready || open_ || playable()) return;
    open_ = true;
    openFrames_ = 0;
}

void HouseAds::close() {
    open_ = false;
    card_ = Pick{};  // shown: the next load picks the next game
}

void HouseAds::addBanner(const std::string&, int) {
    banner_ = true;
    if (!fetched_) fetch();
    else if (!strip_.ready) pick(strip_, "promo/house/strip");
}

int HouseAds::bannerWidth() const { return game_.platform.device->displayWidth(); }

// Scales the strip to the display's width: 720 pixels give 720 * 50 / 480 = 75.
int HouseAds::bannerHeight() const {
    return static_cast<int>(std::lround(bannerWidth() * kStripHeight / kScreenWidth));
}

void HouseAds::moveBanner(int x, int y) {
    bannerX_ = x;
    bannerY_ = y;
}

// Only hides the strip. The picked game and its picture stay, so a later addBanner shows them at
// once.
void HouseAds::removeBanner() { banner_ = false; }

double HouseAds::stripTop() const {
    // Placed by its distance from the display's bottom edge, counted in banner heights.
    const double h = std::max(1, bannerHeight());
    // On a 720 x 1440 display the banner is 75 high. With bannerY_ at 1290, 75 pixels remain below
    // it, which is one banner height, so the strip's top is 960 - 50 - 50 = 860.
    const double below = game_.platform.device->displayHeight() - (bannerY_ + h);
    return std::clamp(kScreenHeight - kStripHeight - below * kStripHeight / h, 0.0,
                      kScreenHeight - kStripHeight);
}

// Null before the first pick and after close, when the index is -1.
const FeedEntry* HouseAds::cardEntry() const {
    return card_.index >= 0 && card_.index < list_.shown() ? &list_.entry(card_.index) : nullptr;
}

bool HouseAds::input(const InputEvent& ev) {
    if (open_) {
        const bool release = ev.type == InputEvent::Type::Release;
        if (ev.type == InputEvent::Type::Back) {
            // Back is swallowed during the delay too, but closes nothing until the close mark
            // shows.
            if (closeShown()) close();
        } else if (release && closeShown() &&
                   std::hypot(ev.touch.x - kCloseX, ev.touch.y - kCloseY) < kCloseRadius) {
            close();
        } else if (release && std::fabs(ev.touch.x - kButtonX) < 130 &&
                   std::fabs(ev.touch.y - kButtonY) < 45) {
            if (const FeedEntry* e = cardEntry()) game_.openLink(e->gameURL);
        }
        return true;  // the card takes every event while it is open
    }
    if (!stripShown() || ev.type == InputEvent::Type::Back) return false;
    const bool inStrip = ev.touch.y >= stripTop() && ev.touch.y < stripTop() + kStripHeight;
    if (ev.type == InputEvent::Type::Press) {
        // Remembers where the touch began: the link opens only if press and release are both in
        // the strip. Once pressed there, the touch's later events are consumed even outside it.
        stripPressed_ = inStrip;
        return inStrip;
    }
    if (ev.type == InputEvent::Type::Release && stripPressed_) {
        stripPressed_ = false;
        if (inStrip && strip_.index < list_.shown()) game_.openLink(list_.entry(strip_.index).gameURL);
        return true;
    }
    return stripPressed_;
}

void HouseAds::step() {
    if (open_) ++openFrames_;
}

void HouseAds::draw(Renderer& r) {
    if (stripShown() && !open_ && strip_.index < list_.shown()) {
        const FeedEntry& e = list_.entry(strip_.index);
        const double top = stripTop();
        r.fillRect({0, top, kScreenWidth, kStripHeight}, kStrip, 0.94);
        // Width and height are scaled separately, so the picture always fills 40 x 40.
        r.drawSprite(strip_.picture, 0, 8, top + 5, 40.0 / strip_.width, 40.0 / strip_.height, 0,
                     kWhite, 1);
        TextStyle name;
        r.drawText("fontDialog", displayText(e.gameName, 24), 58, top + 2, name);
        name.color = {200, 200, 200, 255};
        r.drawText("fontLevel", displayText(e.gameDescription, 40), 58, top + 27, name);
        r.drawSprite("spr_more_play", 0, kScreenWidth - 56, top + kStripHeight / 2, 0.6, 0.6, 0,
                     kWhite, 1);
    }
    const FeedEntry* e = cardEntry();
    if (!open_ || !e) return;
    r.fillRect({0, 0, kScreenWidth, kScreenHeight}, kBlack, 0.88);
    r.fillRect(kCardRect, kCard, 1);
    // The smaller ratio keeps the proportions: a 512 x 256 picture gets 0.5 and is drawn 256 x
    // 128.
    const double scale = std::min(kPictureBox / card_.width, kPictureBox / card_.height);
    r.drawSprite(card_.picture, 0, (kScreenWidth - card_.width * scale) / 2, 200, scale, scale, 0,
                 kWhite, 1);
    TextStyle centred;
    centred.halign = HAlign::Center;
    centred.color = kInk;
    r.drawText("fontPromo", displayText(e->gameName, 24), kScreenWidth / 2, 480, centred);
    centred.color = kGrey;
    centred.wrapWidth = kCardRect.w - 40;
    r.drawText("font0", displayText(e->gameDescription, 80), kScreenWidth / 2, 540, centred);
    r.drawSprite("spr_pub_button", 0, kButtonX, kButtonY, 1, 1, 0, kWhite, 1);
    // A countdown stands in the close mark's place until the delay is over. Its division rounds
    // up, so the last frame before the mark shows 1, not 0.
    if (closeShown()) {
        r.drawSprite("spr_pub_exit", 0, kCloseX, kCloseY, 0.8, 0.8, 0, kWhite, 1);
    } else {
        // The seconds until the card can be closed.
        const int left = (kCloseDelay - openFrames_ + kFramesPerSecond - 1) / kFramesPerSecond;
        r.fillRect({kCloseX - 18, kCloseY - 18, 36, 36}, kGrey, 0.6);
        TextStyle digits = centredText();
        r.drawText("fontSmall", std::to_string(left), kCloseX, kCloseY, digits);
    }
}

}  // namespace dt
