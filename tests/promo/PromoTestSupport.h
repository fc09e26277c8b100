#pragma once
// The whole game against a real promotion server: the real HTTP client, the feed documents a
// test writes, and the bundled pictures beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/DesktopShell.h"
#include "promo/oDayGame.h"
#include "promo/oMoreGames.h"
#include "support/FeedServer.h"
#include "support/TestGame.h"

namespace dt::test {

// One <game> element.
inline std::string feedGame(const std::string& name, const std::string& url,
                            const std::string& picture = "pictures/neverball.png",
                            const std::string& description = "A game") {
    return "<game><gameName>" + name + "</gameName><gameDescription>" + description +
           "</gameDescription><gameImage>" + picture + "</gameImage><gameURL>" + url +
           "</gameURL><gamePrice>Free</gamePrice></game>";
}

inline std::string feedDocument(const std::vector<std::string>& games) {
    std::string body = "<html><body><moreGames>";
    for (const std::string& g : games) body += g;
    return body + "</moreGames></body></html>";
}

// Steps frames a few milliseconds apart, so that a real server can answer, until `pred`.
template <class Pred>
bool stepUntilAnswered(Harness& h, Pred pred, int frames = 240) {
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        usleep(5000);
        h.step();
    }
    return pred();
}

struct PromoRun {
    // `base` is the promotion server's address below the server's root ("" for the root).
    explicit PromoRun(const std::string& base = "", bool realRenderer = false) {
        std::filesystem::copy(assetDir() + "/promo/pictures", server.dir.path() + "/pictures");
        save.write("settings.ini", "[common]\npromoServer=" + server.base() + base + "\n");
        http = std::make_unique<CurlHttp>(assetDir());
        HarnessOptions o;
        o.saveDir = save.path();
        o.assetDir = assetDir();
        o.network = true;
        o.http = http.get();
        if (realRenderer) {
            assets.load(assetDir(), error);
            renderer = DesktopShell::headlessRenderer(assets, error);
            o.renderer = renderer.get();
        }
        h = std::make_unique<Harness>(o);
    }
    void document(const std::string& name, const std::string& body) { server.dir.write(name, body); }
    // Launches; a new game's first launch with the network fetches daygame2.html.
    void toPub() {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(h->start()) << h->error();
        ASSERT_TRUE(h->runUntil(200, [&] { return h->screen() == "rPub"; }));
    }
    void toMore() {
        toPub();
        h->engine().gotoScreen("rMore");
        h->step();
        ASSERT_EQ(h->screen(), "rMore");
    }
    template <class Pred>
    bool waitFor(Pred pred, int frames = 240) {
        return stepUntilAnswered(*h, pred, frames);
    }
    oDayGame* day() { return h->engine().first<oDayGame>(); }
    oMoreGames* more() { return h->engine().first<oMoreGames>(); }
    bool loadingShown() { return h->engine().count("oLoading") == 1; }
    std::vector<std::string> traced(const std::string& what) const {
        std::vector<std::string> out;
        for (const std::string& line : h->trace.lines()) {
            size_t at = line.find(' ');
            if (at != std::string::npos && line.compare(at + 1, what.size(), what) == 0)
                out.push_back(line.substr(at + 1));
        }
        return out;
    }

    FeedServer server;
    TempDir save;
    std::unique_ptr<CurlHttp> http;
    AssetCatalog assets;
    std::string error;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Harness> h;
};

}  // namespace dt::test
