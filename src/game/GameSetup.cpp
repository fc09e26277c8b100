/*
 * Joins the loaded game to its parts: object kinds and screens go to the engine, and functions go
 * into the step table that oControl::onTimer reads. Registration follows only a successful content
 * load, and the house ads are a separate call made after it.
 */
#include "game/GameSetup.h"

#include "core/CoreObjects.h"
#include "core/Game.h"
#include "core/oControl.h"
#include "game/ScreenMap.h"
#include "play/LevelEnd.h"
#include "promo/AdSchedule.h"
#include "promo/HouseAds.h"
#include "promo/RatingPrompt.h"

namespace dt {

void GameSetup::registerAll(Game& game) {
    CoreObjects::registerAll(game.engine);
    ScreenMap::registerAll(game.engine);

    auto& steps = game.controlSteps;
    steps[oControl::kAdDue] = AdSchedule::adDue;
    steps[oControl::kRatingTick] = RatingPrompt::tick;
    steps[oControl::kShowInter] = AdSchedule::showInterstitial;
    steps[oControl::kShowVideo] = AdSchedule::showVideo;
    steps[oControl::kRatingPrompt] = RatingPrompt::ask;
    steps[oControl::kResultPanel] = LevelEnd::openResultPanel;
    steps[oControl::kFind] = LevelEnd::registerFind;
    steps[oControl::kInterReload] = AdSchedule::reloadInterstitial;
}

void GameSetup::useHouseAds(Game& game) {
    if (game.settings.houseAds == 0) return;
    auto ads = std::make_unique<HouseAds>(game);
    game.engine.setOverlay(ads.get());
    game.platform.ads = ads.get();
    // The overlay and the ad service were set from plain pointers, so ownership moves to the game,
    // which keeps the object alive after this function returns.
    game.ownAds = std::move(ads);
}

bool GameSetup::load(Game& game, std::string& error) {
    if (!game.load(error)) return false;
    registerAll(game);
    return true;
}

}  // namespace dt
