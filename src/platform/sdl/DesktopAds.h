#pragma once
#include <string>

#include "platform/Services.h"

namespace dt {

// The desktop's banner and interstitial service when the house ads are off: it has nothing
// to show, so it is never ready.
class DesktopAds : public Ads {
public:
    void init(const std::string& interstitialId) override {}
    void loadInterstitial() override {}
    std::string interstitialStatus() const override { return "Not Ready"; }
    void showInterstitial() override {}
    void addBanner(const std::string& bannerId, int sizeCode) override {}
    int bannerWidth() const override { return 0; }
    int bannerHeight() const override { return 0; }
    void moveBanner(int x, int y) override {}
    void removeBanner() override {}
};

}  // namespace dt
