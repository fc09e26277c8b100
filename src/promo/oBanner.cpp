/*
 * Adds or removes the ad banner on creation, according to the current screen. The global `banner`
 * is 1 while it is up, so creating this object again does not add or remove it twice.
 */
#include "promo/oBanner.h"

#include "core/oControl.h"

namespace dt {

void oBanner::onCreate() {
    Globals& g = G();
    Platform& p = platform();
    const std::string& screen = engine().screen();
    if (screen == "rPlay") {
        if (g.banner != 0) return;
        p.ads->addBanner(control().gbanner, kSizeCode);
        p.ads->moveBanner((p.device->displayWidth() - p.ads->bannerWidth()) / 2,
                          p.device->displayHeight() - p.ads->bannerHeight());
        g.banner = 1;
    } else if (screen == "rLevel" || screen == "rStart") {
        if (g.banner != 1) return;
        p.ads->removeBanner();
        g.banner = 0;
    }
}

}  // namespace dt
