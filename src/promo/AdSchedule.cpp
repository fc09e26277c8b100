#include "promo/AdSchedule.h"

#include "core/Game.h"
#include "core/oControl.h"

namespace dt {

namespace {

constexpr int kReloadDelay = 30;   // seconds from an ad becoming due to one more load
constexpr int kPanelAfterAd = 15;  // frames from showing an ad to the result panel

// What showing either ad does to the schedule.
void afterAdShown(Game& game) {
    oControl& c = *game.control;
    game.g.publi = 0;
    game.g.cinter = 0;
    c.setTimer(oControl::kInterReload, 0);
    c.setTimer(oControl::kResultPanel, kPanelAfterAd);
    c.setTimer(oControl::kAdDue, secondsToFrames(c.showinter));
}

}  // namespace

void AdSchedule::adDue(Game& game) {
    game.g.publi = 1;
    game.platform.ads->loadInterstitial();
    game.control->setTimer(oControl::kInterReload, secondsToFrames(kReloadDelay));
}

void AdSchedule::reloadInterstitial(Game& game) {
    Platform& p = game.platform;
    if (p.device->networkConnected() && p.ads->interstitialStatus() == "Not Ready" &&
        game.g.publi == 1) {
        p.ads->loadInterstitial();
    }
}

void AdSchedule::showInterstitial(Game& game) {
    Globals& g = game.g;
    Platform& p = game.platform;
    if (g.win == 0) {
        p.audio->stop("sound_lose");
    } else if (g.win == 1) {
        p.audio->stop("sound_victory");
    }
    p.ads->showInterstitial();
    afterAdShown(game);
    g.iturno += 1;
}

void AdSchedule::showVideo(Game& game) {
    game.platform.videoAds->show(game.control->ainter);
    afterAdShown(game);
    game.g.iturno = 0;
}

}  // namespace dt
