#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/Http.h"
#include "platform/Renderer.h"
#include "platform/Services.h"

namespace dt {

class Trace;

// A device whose facts are set by the caller (headless runs and tests).
class FakeDevice : public Device {
public:
    OsType os = OsType::Android;
    std::string language = "en";
    bool network = false;
    int width = 480, height = 960;
    bool powerSaving = true;

    OsType osType() const override { return os; }
    std::string languageCode() const override { return language; }
    bool networkConnected() const override { return network; }
    int displayWidth() const override { return width; }
    int displayHeight() const override { return height; }
    void setPowerSaving(bool on) override { powerSaving = on; }
};

// Records every analytics call; traces each event.
class RecordingAnalytics : public Analytics {
public:
    explicit RecordingAnalytics(Trace* trace = nullptr) : trace_(trace) {}
    void init(const std::string& trackingId, int flag) override;
    void event(const std::string& name, const std::string& value) override;

    std::string trackingId;
    int initCalls = 0;
    std::vector<std::pair<std::string, std::string>> events;

private:
    Trace* trace_;
};

// An ad service whose answers the test chooses; records each call by name.
class FakeAds : public Ads {
public:
    void init(const std::string& id) override { calls.push_back("init " + id); }
    void loadInterstitial() override { calls.push_back("load"); }
    std::string interstitialStatus() const override { return status; }
    void showInterstitial() override { calls.push_back("show"); }
    void addBanner(const std::string& id, int size) override {
        calls.push_back("banner " + id + " " + std::to_string(size));
    }
    int bannerWidth() const override { return width; }
    int bannerHeight() const override { return height; }
    void moveBanner(int x, int y) override {
        calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void removeBanner() override { calls.push_back("remove banner"); }

    std::string status = "Not Ready";
    int width = 320, height = 50;  // the banner's size in display pixels
    std::vector<std::string> calls;
};

// A video-ad service whose availability the test chooses; records each call.
class FakeVideoAds : public VideoAds {
public:
    void init(const std::string& app, const std::string& a, const std::string& b) override {
        calls.push_back("init " + app + " " + a + " " + b);
    }
    bool available() const override { return isAvailable; }
    void show(const std::string& zone) override { calls.push_back("show " + zone); }

    bool isAvailable = false;
    std::vector<std::string> calls;
};

// Records the haptic effects played.
class RecordingHaptics : public Haptics {
public:
    void play(int effect) override { effects.push_back(effect); }
    std::vector<int> effects;
};

// Records the links opened (only safe ones reach `opened`).
class RecordingLinks : public Links {
public:
    void open(const std::string& url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

// Plays nothing but keeps which sounds would be playing; traces each play and stop.
class SilentAudio : public Audio {
public:
    explicit SilentAudio(Trace* trace = nullptr) : trace_(trace) {}
    void play(const std::string& name, int priority) override;
    void playLooping(const std::string& name) override;
    bool isPlaying(const std::string& name) const override { return looping_.count(name) != 0; }
    void setGain(const std::string& name, double gain) override { gains[name] = gain; }
    void stop(const std::string& name) override;

    std::vector<std::string> played;  // every effect and every start of a loop, in order
    std::map<std::string, double> gains;

private:
    Trace* trace_;
    std::set<std::string> looping_;
};

// Answers HTTP requests from a table the test fills: url -> (ok, body). Unknown urls fail.
class FakeHttp : public Http {
public:
    int get(const std::string& url) override;
    int getPicture(const std::string& url) override { return get(url); }
    bool poll(HttpResult& out) override;

    std::map<std::string, std::pair<bool, std::string>> responses;
    std::vector<std::string> requested;

private:
    int next_ = 1;
    std::deque<HttpResult> ready_;
};

// Draws nothing; measures text roughly (for tests that need no pictures).
class NullRenderer : public Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    void drawSprite(const std::string&, int, double, double, double, double, double, Color,
                    double) override {}
    void drawText(const std::string&, const std::string&, double, double,
                  const TextStyle&) override {}
    void measureText(const std::string& font, const std::string& text, const TextStyle& style,
                     double& w, double& h) override;
    void fillRect(const RectF&, Color, double) override {}
    void setRuntimeSprite(const std::string&, const PixelImage&, double, double) override {}
    void setView(const ViewTransform*) override {}
    bool saveFrame(const std::string&) override { return false; }
};

}  // namespace dt
