#pragma once
#include <string>

#include "platform/Services.h"

namespace dt {

// The desktop's video-ad service: no video is ever available.
class DesktopVideoAds : public VideoAds {
public:
    void init(const std::string& appId, const std::string& interZone,
              const std::string& rewardZone) override {}
    bool available() const override { return false; }
    void show(const std::string& zoneId) override {}
};

}  // namespace dt
