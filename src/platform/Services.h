#pragma once
#include <string>

namespace dt {

enum class OsType { Android, Ios, Windows };

// Facts about the device the game runs on.
class Device {
public:
    virtual ~Device() = default;
    virtual OsType osType() const = 0;
    // Two-letter ISO 639-1 code of the device language, lower case.
    virtual std::string languageCode() const = 0;
    virtual bool networkConnected() const = 0;
    virtual int displayWidth() const = 0;
    virtual int displayHeight() const = 0;
    // Keeps the display from dimming or sleeping while the game runs.
    virtual void setPowerSaving(bool on) = 0;
};

// Records named usage events with a text value.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void init(const std::string& trackingId, int flag) = 0;
    virtual void event(const std::string& name, const std::string& value) = 0;
};

// The banner and interstitial advertising service.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void init(const std::string& interstitialId) = 0;
    virtual void loadInterstitial() = 0;
    // "Ready" once an interstitial can be shown, else "Not Ready".
    virtual std::string interstitialStatus() const = 0;
    virtual void showInterstitial() = 0;
    // The banner: added with its unit id and the service's size code, measured in display
    // pixels, placed by its top-left corner in display pixels, and removed.
    virtual void addBanner(const std::string& bannerId, int sizeCode) = 0;
    virtual int bannerWidth() const = 0;
    virtual int bannerHeight() const = 0;
    virtual void moveBanner(int x, int y) = 0;
    virtual void removeBanner() = 0;
};

// The video advertising service.
class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual void init(const std::string& appId, const std::string& interZone,
                      const std::string& rewardZone) = 0;
    virtual bool available() const = 0;
    // Shows a video of the given zone.
    virtual void show(const std::string& zoneId) = 0;
};

// Plays numbered haptic effects.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void play(int effect) = 0;
};

// Opens a link in the browser or the store application.
class Links {
public:
    virtual ~Links() = default;
    virtual void open(const std::string& url) = 0;
};

// True for the links the game may hand to the system: http(s) pages and store links.
bool isSafeLink(const std::string& url);

}  // namespace dt
