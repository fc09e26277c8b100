/*
 * Carries a level from a find or the last miss to its result panel. registerFind calls win when
 * the rings are complete; win and lose both stop play, record the outcome in g.win and arm the
 * control timer that routeTimer picks. openResultPanel reads g.win to choose between next and
 * retry, so the outcome must be set before it runs. g.back is 99 from the end of the level until
 * the panel is up, then 0.
 */
#include "play/LevelEnd.h"

#include <string>

#include "core/Game.h"
#include "core/SaveFile.h"
#include "core/oControl.h"
#include "play/o0.h"
#include "play/oResultInfo.h"
#include "play/oLupa.h"
#include "play/oReveal.h"
#include "play/oScore1.h"
#include "play/oScore2.h"
#include "play/oWinF.h"

namespace dt {

namespace {

// A video ad is preferred after a loss once this many interstitials have been shown since the
// last one.
constexpr int kInterstitialsBeforeVideo = 2;
constexpr int kRatingThreshold = 10;

void arm(Game& game, int timer) { game.control->setTimer(timer, LevelEnd::kRouteDelay); }

}  // namespace

void LevelEnd::registerFind(Game& game) {
    Globals& g = game.g;
    Platform& p = game.platform;
    if (g.sonido == 1) p.audio->play("sound_correct", 0);
    g.cinter += 1;
    // Only while g.publi is 0: routeTimer reads 1 as an ad that is already due.
    if (g.cinter >= game.control->trueinter && g.publi == 0) {
        game.control->setTimer(oControl::kAdDue, 1);
    }
    if (g.status(g.level) == 1) {
        g.ok += 1;
        game.engine.create(oScore1::kName, 0, 0);
    }
    SaveFile::writeGridAnd(game.store, g, "ok", g.ok);
    // Five differences with a ring in each of the two copies make 5 x 2 = 10, so the tenth ring
    // wins the level.
    if (game.engine.count(o0::kName) == 10) win(game);
}

void LevelEnd::win(Game& game) {
    Globals& g = game.g;
    Platform& p = game.platform;
    Engine& e = game.engine;
    p.analytics->event("Win", std::to_string(g.level));
    g.back = 99;
    g.win = 1;
    g.play = 0;
    for (const char* area : {"oFalse1", "oFalse2"}) {
        if (Instance* a = e.first(area)) e.remove(a);
    }
    e.create(oWinF::kName, 236, 198);
    e.create("oFondo", 0, 0);
    if (g.sonido == 1) p.audio->play("sound_victory", 1);
    endMagnifier(game);
    p.audio->stop("sound_background");
    // Only a level whose status is 1 raises g.up, brings the oScore2 bonus and is written as
    // finished; winning it again with another status changes none of these.
    if (g.status(g.level) == 1) {
        g.up += 1;
        e.create(oScore2::kName, 0, 0);
        g.nivel[g.level] = 2;
        // The win is kept at once: a player who leaves during the route, an ad or the rating
        // question must not find the level unfinished, and played as new, on the next launch.
        const std::string key = levelKey(g.level);
        SaveFile::writeNumbers(game.store, {{key.c_str(), 2}, {"up", g.up}});
    }
    arm(game, routeTimer(game, true));
}

void LevelEnd::lose(Game& game) {
    Globals& g = game.g;
    Platform& p = game.platform;
    Engine& e = game.engine;
    g.back = 99;
    if (g.status(g.level) == 1) {
        g.lose += 1;
        SaveFile::writeNumbers(game.store, {{"lose", g.lose}});
    }
    if (g.sonido == 1) p.audio->play("sound_lose", 0);
    p.audio->stop("sound_background");
    p.analytics->event("Lose", std::to_string(g.level));
    endMagnifier(game);
    // Frame 0 is set for a loss only; win leaves the badge on the frame it was created with.
    if (Instance* badge = e.create(oWinF::kName, 230, 210)) badge->frame = 0;
    e.create("oFondo", 0, 0);
    oReveal::showUnfound(e);
    g.win = 0;
    g.play = 0;
    arm(game, routeTimer(game, false));
}

void LevelEnd::endMagnifier(Game& game) {
    if (oLupa* lupa = oLupa::of(game.engine)) lupa->levelEnded();
}

int LevelEnd::routeTimer(Game& game, bool won) {
    const Globals& g = game.g;
    const Platform& p = game.platform;
    const bool adDue = g.publi == 1;
    const bool interReady = p.ads->interstitialStatus() == "Ready";
    const bool video = p.videoAds->available();
    if (won) {
        if (!adDue) {
            // The rating prompt never competes with an ad: it is reached only when none is due,
            // and it needs a network connection as well.
            if (g.review >= kRatingThreshold && p.device->networkConnected()) {
                return oControl::kRatingPrompt;
            }
            return oControl::kResultPanel;
        }
        if (interReady) return oControl::kShowInter;
        if (video) return oControl::kShowVideo;
        return oControl::kResultPanel;
    }
    if (!adDue) return oControl::kResultPanel;
    // With both kinds of ad ready, a loss at g.iturno 2 shows the video and at 1 the interstitial,
    // while a win takes the interstitial either way. If only one kind is ready it is used whatever
    // the count.
    if (video && g.iturno >= kInterstitialsBeforeVideo) return oControl::kShowVideo;
    if (interReady) return oControl::kShowInter;
    if (video) return oControl::kShowVideo;
    return oControl::kResultPanel;
}

void LevelEnd::openResultPanel(Game& game) {
    Globals& g = game.g;
    Engine& e = game.engine;
    if (Instance* badge = e.first(oWinF::kName)) e.remove(badge);
    oReveal::hideAll(e);
    Instance* panel = e.create("oWin", 86, 80);
    if (g.win == 1) {
        if (panel) panel->frame = 1;
        // From here on g.level names the next level, so oResultInfo, created below, already finds
        // the raised number. After a loss it stays as it was for the retry.
        g.level += 1;
        e.create("oNext", 240, 335);
    } else {
        e.create("oRetry", 240, 335);
    }
    e.create("oLevels", 240, 415);
    e.create("oMenu", 240, 495);
    e.create(oResultInfo::kName, 240, 250);
    g.back = 0;
    game.control->setTimer(oControl::kSaveAll, 1);
}

}  // namespace dt
