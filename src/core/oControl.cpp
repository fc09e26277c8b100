/*
 * Copies the run's settings into the controller, starts the analytics and ad services, and from
 * then on acts when a timer or a frame calls it. A fired timer is looked up in the game's table of
 * steps, except the save timer, which is carried out here.
 */
#include "core/oControl.h"

#include "core/SaveFile.h"

namespace dt {

void oControl::onCreate() {
    game().control = this;
    Platform& p = platform();
    p.device->setPowerSaving(false);

    const Settings& s = game().settings;
    const bool ios = p.device->osType() == OsType::Ios;
    gbanner = s.gbanner;
    ginter = s.ginter;
    aid = s.aid;
    ainter = s.ainter;
    av4vc = s.av4vc;
    showinter = ios ? 360 : 240;
    trueinter = ios ? 30 : 20;
    // A setting of zero or less keeps the platform default: with showinter at 0 an iOS run stays
    // at 360.
    if (s.showinter > 0) showinter = s.showinter;
    if (s.trueinter > 0) trueinter = s.trueinter;

    gamename = s.gamename;
    level = kLevelCount;
    maxpantallas = 38;
    gurl = s.gurl;
    irul = s.irul;
    ganalytics = s.ganalytics;

    p.analytics->init(ganalytics, 0);
    p.ads->init(ginter);
    p.videoAds->init(aid, ainter, av4vc);

    setTimer(kAdDue, secondsToFrames(2));
    setTimer(kRatingTick, secondsToFrames(60));
}

void oControl::onStep() {
    const IniStore::Notice notice = game().store.takeNotice();
    if (notice == IniStore::Notice::None) return;
    engine().message(SaveFile::troubleText(notice == IniStore::Notice::WriteFailed, G().idioma), {});
}

void oControl::onTimer(int n) {
    Game& g = game();
    // Handled before the table lookup, so kSaveAll needs no entry in controlSteps.
    if (n == kSaveAll) {
        SaveFile::saveEverything(g.store, g.g);
    } else if (n >= 0 && n < Instance::kTimers && g.controlSteps[n]) {
        g.controlSteps[n](g);
    }
}

}  // namespace dt
