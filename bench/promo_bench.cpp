// The promotion feed: parsing a 64-game document, drawing the more-games list of 64 games,
// and how soon the featured game is drawn with the bundled feed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "game/Harness.h"
#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/DesktopShell.h"
#include "promo/Feed.h"
#include "promo/FeedObject.h"
#include "promo/oDayGame.h"
#include "promo/oMoreGames.h"
#include "promo/oView2.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kPictures[] = {"supertuxkart", "hedgewars", "neverball", "supertux", "mines", "chess"};

// A document of `n` games shaped like the bundled ones.
std::string document(int n) {
    std::string body = "<!DOCTYPE html><html><body><moreGames>\n";
    for (int i = 0; i < n; ++i) {
        body += "<game>\n<gameName>Game number " + std::to_string(i) +
                "</gameName>\n<gameDescription>A free game, with a description of about this "
                "length</gameDescription>\n<gameImage>pictures/" +
                std::string(kPictures[i % 6]) + ".png</gameImage>\n<gameURL>https://games.example/" +
                std::to_string(i) + "</gameURL>\n<gamePrice>Free</gamePrice>\n</game>\n";
    }
    return body + "</moreGames></body></html>\n";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_FeedParse64(benchmark::State& state) {
    const std::string body = document(64);
    int handle = 0;
    for (auto _ : state) {
        dt::FeedList list("Double Take");
        list.parse(body, [&](const std::string&) { return ++handle; });
        benchmark::DoNotOptimize(list.entries.data());
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_FeedParse64)->Unit(benchmark::kMicrosecond);

// A headless game drawn for real; `http` null: the recording fake, filled with the document
// and the bundled pictures.
struct PromoBench {
    explicit PromoBench(bool realHttp) {
        char tmpl[] = "/tmp/dt-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::string error;
        assets.load(DT_SOURCE_ASSETS, error);
        renderer = dt::DesktopShell::headlessRenderer(assets, error);
        if (realHttp) http = std::make_unique<dt::CurlHttp>(DT_SOURCE_ASSETS);
        dt::HarnessOptions o;
        o.saveDir = dir;
        o.assetDir = DT_SOURCE_ASSETS;
        o.renderer = renderer.get();
        o.http = http.get();
        o.network = true;
        h = std::make_unique<dt::Harness>(o);
        started = renderer && h->start();
        if (!started) std::cerr << error << h->error() << "\n";
    }
    ~PromoBench() {
        h.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    dt::AssetCatalog assets;
    std::unique_ptr<dt::Renderer> renderer;
    std::unique_ptr<dt::CurlHttp> http;
    std::unique_ptr<dt::Harness> h;
    bool started = false;
};

void moreGamesFrame(benchmark::State& state, double scroll) {
    PromoBench b(false);
    if (!b.started) {
        state.SkipWithError("the game could not start");
        return;
    }
    const std::string base = dt::FeedObject::baseAddress(b.h->game());
    b.h->http.responses[base + "moregames.html"] = {true, document(64)};
    for (const char* p : kPictures) {
        b.h->http.responses[base + "pictures/" + p + ".png"] = {
            true, readFile(std::string(DT_SOURCE_ASSETS) + "/promo/pictures/" + p + ".png")};
    }
    b.h->engine().gotoScreen("rMore");
    b.h->runUntil(60, [&] { return b.h->engine().count("oView2") == 1; });
    auto* list = b.h->engine().first<dt::oMoreGames>();
    auto* view = b.h->engine().first<dt::oView2>();
    if (!list || !view || list->list.shown() != 64) {
        state.SkipWithError("the list did not load");
        return;
    }
    view->top = scroll * view->maxTop();
    for (auto _ : state) b.h->engine().draw(*b.renderer);
    state.counters["rows"] = list->list.shown();
}
void BM_MoreGamesFrameDraw64(benchmark::State& state) { moreGamesFrame(state, 0); }
BENCHMARK(BM_MoreGamesFrameDraw64)->Unit(benchmark::kMillisecond);
void BM_MoreGamesFrameDraw64Scrolled(benchmark::State& state) { moreGamesFrame(state, 0.5); }
BENCHMARK(BM_MoreGamesFrameDraw64Scrolled)->Unit(benchmark::kMillisecond);

// From the featured-game screen's start to the first frame drawn with the game, reading the
// bundled feed through the real HTTP client (document, picture, decode, upload), stepping
// and drawing frames back to back. The launch's own part is the router's fixed two seconds.
void BM_FeaturedGameFirstFrame(benchmark::State& state) {
    PromoBench b(true);
    if (!b.started) {
        state.SkipWithError("the game could not start");
        return;
    }
    b.h->runUntil(200, [&] { return b.h->screen() == "rPub"; });
    int frames = 0;
    for (auto _ : state) {
        b.h->engine().gotoScreen("rStart");
        b.h->step();
        auto t0 = Clock::now();
        b.h->engine().gotoScreen("rPub");
        frames = 0;
        bool shown = false;
        while (!shown && frames < 600) {
            b.h->step();  // a frame, then its drawing
            ++frames;
            auto* day = b.h->engine().first<dt::oDayGame>();
            shown = day && day->featured() && !day->featured()->gameImage.empty();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!shown) state.SkipWithError("the featured game was never drawn");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FeaturedGameFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
