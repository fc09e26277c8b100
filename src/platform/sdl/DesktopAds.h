#pragma once
#include <string>

#include "platform/Services.h"

namespace dt {

// The desktop's banner and interstitial service: it has nothing to show, so it is never ready.
class DesktopAds : public Ads {
public:
    void init(const std::string& interstitialId) override {}
    void loadInterstitial() override {}
    std::string interstitialStatus() const override { return "Not Ready"; }
    void showInterstitial() override {}
    void showBanner(const std::string& bannerId) override {}
    void hideBanner() override {}
};

}  // namespace dt
