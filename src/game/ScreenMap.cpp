/*
 * Tells the engine which object kinds exist and which of them each screen starts with. Kinds are
 * registered as a name with a function that makes a new instance, and layouts refer to them by
 * that name and a position, so the spelling must agree in both places. Screens with the common
 * menu look are built by menuScreen from their own contents, while the others list their whole
 * layout. registerAll puts the kinds in first and the screens after them.
 */
#include "game/ScreenMap.h"

#include <memory>

#include "platform/Engine.h"
#include "play/PlayDepth.h"
#include "play/o0.h"
#include "play/oFalse.h"
#include "play/oHand.h"
#include "play/oHelp.h"
#include "play/oInf.h"
#include "play/oHint.h"
#include "play/oHint2.h"
#include "play/oInfo.h"
#include "play/oHand2.h"
#include "play/oLevel.h"
#include "play/oLevelInfo.h"
#include "play/oResultInfo.h"
#include "play/oLupa.h"
#include "play/oPlay2.h"
#include "play/oPlayLoad.h"
#include "play/oPlayOptions.h"
#include "play/oReveal.h"
#include "play/PulsingMarker.h"
#include "play/oScore.h"
#include "play/oScore1.h"
#include "play/oScore2.h"
#include "play/oShowLevel.h"
#include "play/oTrans.h"
#include "play/oTrue.h"
#include "play/oView.h"
#include "play/oTuto.h"
#include "play/oWinF.h"
#include "play/oX.h"
#include "promo/oBanner.h"
#include "promo/oDayGame.h"
#include "promo/oGplay.h"
#include "promo/oLoading.h"
#include "promo/oMoreGames.h"
#include "promo/oView2.h"
#include "screens/PlainPicture.h"
#include "screens/ScreenButton.h"
#include "screens/Switch.h"
#include "screens/cStats.h"
#include "screens/oLevelsLoad.h"
#include "screens/oMiniLevels.h"
#include "screens/oBack.h"
#include "screens/oCartel.h"
#include "screens/oLevels.h"
#include "screens/oMenu.h"
#include "screens/oNext.h"
#include "screens/oPlay.h"
#include "screens/oRestart.h"
#include "screens/oRetry.h"
#include "screens/obj_back.h"

namespace dt {

namespace {

// Works for a type that has a kName and can be built without arguments; kinds that need arguments
// are registered with their own lambda.
template <class T>
void kind(Engine& e) {
    e.registerKind(T::kName, [] { return std::make_unique<T>(); });
}

// One class serves many names: the arguments are captured in the lambda and passed on for every
// instance made. Only the pointers are copied, so the texts must outlive the registration, which
// the string literals used here do.
void picture(Engine& e, const char* name, const char* sprite, int frame, int depth) {
    e.registerKind(name,
                   [=] { return std::make_unique<PlainPicture>(name, sprite, frame, depth); });
}

// Differs from picture() in carrying the name of a target screen. That name should be one
// registered below, as rOption, rStat and rMore are.
void screenButton(Engine& e, const char* name, const char* sprite, const char* target) {
    e.registerKind(name, [=] { return std::make_unique<ScreenButton>(name, sprite, target); });
}

void registerPlayKinds(Engine& e) {
    // One class covers all the marks, with a kind for each entry of kKinds. The lambda keeps a
    // reference to the entry, which is sound because the array is a static member and the loop
    // variable is itself a reference to the element, not a copy.
    for (const MarkKind& k : oTrue::kKinds) {
        e.registerKind(k.name, [&k] { return std::make_unique<oTrue>(k); });
    }
    // The two picture copies share a class and are told apart by the flag, true for the first. The
    // play screen places them at kCopyTop[0] and kCopyTop[1].
    e.registerKind("oFalse1", [] { return std::make_unique<oFalse>(true); });
    e.registerKind("oFalse2", [] { return std::make_unique<oFalse>(false); });
    kind<o0>(e);
    kind<oX>(e);
    kind<oScore1>(e);
    kind<oScore2>(e);
    kind<oPlayLoad>(e);
    kind<oShowLevel>(e);
    kind<oLevel>(e);
    kind<oTrans>(e);
    kind<oInfo>(e);
    kind<oScore>(e);
    kind<oLevelInfo>(e);
    kind<oResultInfo>(e);
    kind<oWinF>(e);
    kind<oLupa>(e);
    kind<oView>(e);
    kind<oHand2>(e);
    picture(e, "oBarra", "spr_zoom_bar", 0, kDepthZoomBar);
    kind<oTuto>(e);
    kind<oTutoHint>(e);
    kind<oHint>(e);
    kind<oHint2>(e);
    kind<oPlay2>(e);
    kind<oHand>(e);
    kind<oHelp>(e);
    kind<oPlayOptions>(e);
    kind<oInf>(e);
    kind<oReveal>(e);
    // oTutoZoom, oFondo and oWin stand in no layout of this file, unlike oVidas, which the play
    // screen places. They are registered so that they can be created by name during play.
    picture(e, "oTutoZoom", "spr_tuto_zoom", 0, kDepthTutorialPointer);
    picture(e, "oVidas", "spr_vidas", 1, kDepthPanelPlate);
    picture(e, "oFondo", "spr_backdrop", 0, kDepthBackdrop);
    picture(e, "oWin", "spr_panel", 0, kDepthResultPanel);
    // The tool buttons, shown until their own behaviour comes.
}

void registerScreenKinds(Engine& e) {
    kind<oPlay>(e);
    kind<oNext>(e);
    kind<oRetry>(e);
    kind<oLevels>(e);
    kind<oMenu>(e);
    kind<obj_back>(e);
    kind<oCartel>(e);
    kind<oBack>(e);
    kind<oDayGame>(e);
    kind<oLoading>(e);
    kind<oGplay>(e);
    kind<oBanner>(e);
    kind<oMoreGames>(e);
    kind<oView2>(e);
    kind<oRestart>(e);
    // These three helpers register whole families of kinds under names of their own, so a name
    // missing from this list may be found there.
    registerSwitchKinds(e);
    registerLevelSelectKinds(e);
    registerLevelLabelKinds(e);
    kind<cStats>(e);
    kind<oOptionLabels>(e);
    screenButton(e, "oOptions", "spr_btn_options", "rOption");
    screenButton(e, "oStats", "spr_btn_stats", "rStat");
    screenButton(e, "oMore", "spr_btn_more", "rMore");
    picture(e, "bg_start", "spr_bg_start", 0, kDepthBackground);
    picture(e, "bg_play", "spr_bg_play", 0, kDepthBackground);
    picture(e, "bg_menu", "spr_bg_menu", 0, kDepthBackground);
    picture(e, "bg_pub", "spr_bg_pub", 0, kDepthBackground);
    picture(e, "bg_more", "spr_bg_more", 0, kDepthBackground);
}

// The play screen: the two copies fill y 8 to 608; below them the displays on four plates of
// one size (level and lives, then progress and score) and the tool buttons, with the bottom
// 50 px left to the banner ad.
ScreenDef playScreen() {
    // The plates at x 123 and 357 lie evenly about x 240, and so do the four tools, which stand
    // 100 apart from 90 to 390. Moving one of them alone breaks that symmetry.
    return {"rPlay",
            {{"bg_play", 0, 0},
             {"oLevel", 0, 0},
             {"oFalse1", 0, oFalse::kCopyTop[0]},
             {"oFalse2", 0, oFalse::kCopyTop[1]},
             {"oLevelInfo", 123, 652},
             {"oVidas", 357, 652},
             {"oInfo", 123, 726},
             {"oScore", 357, 726},
             {"oLupa", 90, 826},
             {"oHint", 190, 826},
             {"oPlayOptions", 290, 826},
             {"oInf", 390, 826},
             {"oBack", 0, 0},
             {"oPlayLoad", 0, 0},
             {"oBanner", 0, 0}}};
}

// The lower row of buttons is spaced by 130 about x 240, the same centre line as the title and the
// two large buttons.
ScreenDef startScreen() {
    return {"rStart",
            {{"bg_start", 0, 0},
             {"oCartel", 240, 200},
             {"oPlay", 240, 520},
             {"oLevels", 240, 640},
             {"oOptions", 110, 780},
             {"oStats", 240, 780},
             {"oMore", 370, 780},
             {"obj_back", 55, 60},
             {"oBack", 0, 0},
             {"oBanner", 0, 0}}};
}

// Every menu screen starts alike: background, the title plate low enough to leave the top-left
// corner to the back button (which stands where the start screen's exit button stands), and
// the back key.
ScreenDef menuScreen(const char* name, std::vector<Placement> contents) {
    ScreenDef def{name,
                  {{"bg_menu", 0, 0}, {"oCartel", 240, 140}, {"obj_back", 55, 60}, {"oBack", 0, 0}}};
    // The caller's placements go after the shared four, in the order given. The name and contents
    // are all that differ between the screens built here, so a change to the shared list shows on
    // the options, level-select and statistics screens at once.
    def.layout.insert(def.layout.end(), contents.begin(), contents.end());
    return def;
}

// Options: the three switches, each with its indicator to the right, and the erase button.
ScreenDef optionScreen() {
    return menuScreen("rOption", {{"oSound", 95, 300},
                                  {"oSonidoT", 385, 300},
                                  {"oMusic", 95, 440},
                                  {"oMusicT", 385, 440},
                                  {"oVibrate", 95, 580},
                                  {"oVibrateT", 385, 580},
                                  {"oRestart", 240, 760},
                                  {"oOptionLabels", 0, 0}});
}

// Level select: eight thumbnails in two columns of four (each placed by its top-left corner,
// its frame 9 px around it), the page turns and the page number between them.
ScreenDef levelScreen() {
    // The loader comes first among this screen's own contents, ahead of the thumbnails, though
    // still after the shared menu objects.
    std::vector<Placement> layout{{"oLevelsLoad", 0, 0}};
    for (int k = 1; k <= 8; ++k) {
        // Odd k goes to the left column and even k to the right, and the integer division moves
        // down a row after every second one. So k = 1 lands at (66, 225), k = 2 at (264, 225), k =
        // 3 at (66, 375) and k = 8 at (264, 675).
        layout.push_back({"oMiniLevels" + std::to_string(k), k % 2 ? 66.0 : 264.0,
                          225.0 + 150 * ((k - 1) / 2)});
    }
    layout.push_back({"oFAtras", 110, 870});
    layout.push_back({"oFSiguiente", 370, 870});
    // menuScreen adds no banner, so a menu screen that wants one must place it itself, as here;
    // the options and statistics screens have none.
    layout.push_back({"oBanner", 0, 0});
    return menuScreen("rLevel", layout);
}

}  // namespace

void ScreenMap::registerAll(Engine& engine) {
    registerPlayKinds(engine);
    registerScreenKinds(engine);
    engine.registerScreen(playScreen());
    engine.registerScreen(startScreen());
    engine.registerScreen(levelScreen());
    engine.registerScreen(optionScreen());
    engine.registerScreen(menuScreen("rStat", {{"cStats", 0, 0}}));
    // This screen and the next have backgrounds of their own, so they are written out in full
    // instead of going through menuScreen. rPub gets the back key object but no on-screen back
    // button.
    engine.registerScreen(
        {"rPub", {{"bg_pub", 0, 0}, {"oCartel", 240, 200}, {"oDayGame", 0, 0}, {"oBack", 0, 0}}});
    engine.registerScreen({"rMore", {{"bg_more", 0, 0}, {"oMoreGames", 0, 0}, {"obj_back", 50, 50}, {"oBack", 0, 0}}});
}

}  // namespace dt
