#pragma once
// The play screen the frame benchmarks stand on.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "game/Harness.h"
#include "plain_floor.h"
#include "platform/sdl/DesktopShell.h"
#include "platform/sdl/SdlRenderer.h"
#include "play/oLupa.h"
#include "play/oScore1.h"
#include "play/oScore2.h"

namespace bench {

// A game drawn for real, headless or in a window, standing on level 1 during play with both
// point counts running and crosses on the picture.
class PlayBench {
public:
    // `keepPictures`: whether the draw log keeps a copy of each picture made at run time, which
    // a floor drawn in this process needs and a measure of memory must not count.
    explicit PlayBench(bool window = false, bool keepPictures = true) {
        char tmpl[] = "/tmp/dt-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::string error;
        if (!assets_.load(DT_SOURCE_ASSETS, error)) std::cerr << error << "\n";
        if (window) {
            auto r = std::make_unique<dt::SdlRenderer>(assets_, dt::SdlRenderer::Mode::Window);
            if (r->ok()) renderer_ = std::move(r);
            else std::cerr << r->error() << "\n";
        } else {
            renderer_ = dt::DesktopShell::headlessRenderer(assets_, error);
            if (!renderer_) std::cerr << error << "\n";
        }
        if (renderer_) log = std::make_unique<DrawLog>(*renderer_);
        if (log) log->keepPictures(keepPictures);
        dt::HarnessOptions o;
        o.saveDir = dir_;
        o.assetDir = DT_SOURCE_ASSETS;
        o.renderer = log.get();
        h = std::make_unique<dt::Harness>(o);
        if (!h->start()) {
            std::cerr << h->error() << "\n";
            return;
        }
        started_ = true;
        h->runUntil(400, [&] { return h->screen() == "rStart"; });
        h->g().tuto = 0;
        h->g().review = 0;  // no minute ticks writing the save file meanwhile
        enterLevel(1);
    }
    ~PlayBench() {
        h.reset();
        log.reset();
        std::filesystem::remove_all(dir_);
    }

    void enterLevel(int level) {
        h->g().level = level;
        h->engine().gotoScreen("rPlay");
        h->runUntil(200, [&] { return h->g().play == 1; });
        dt::Engine& e = h->engine();
        static_cast<dt::oScore1*>(e.create(dt::oScore1::kName, 0, 0))->scor = 1 << 30;
        static_cast<dt::oScore2*>(e.create(dt::oScore2::kName, 0, 0))->scor = 1 << 30;
        for (int i = 0; i < 2; ++i) e.create("oX", 100 + 40 * i, 100)->setTimer(0, 1 << 30);
    }

    // Switches the magnifier on with a finger held on the upper view (the pan runs every
    // frame), or lifts the finger and switches it off again.
    void magnify(bool on) {
        dt::oLupa* lupa = dt::oLupa::of(h->engine());
        if (!lupa) return;
        if (!on) h->release(240, 150);
        h->tap(lupa->x, lupa->y);
        if (on) {
            h->press(240, 150);
            h->steps(20);
        }
    }
    bool magnified() const { return h->g().zoom == 1 && h->engine().view(0).visible; }

    bool started() const { return started_; }
    bool pictureShown() const {
        if (!started_) return false;
        dt::Instance* level = h->engine().first("oLevel");
        return level && level->spriteInfo();
    }

    // The frame as it stands now, drawn with plain SDL calls.
    // `onto`: a window's renderer to draw it to (null: a headless surface of its own).
    std::unique_ptr<PlainSdlFrame> floorFrame(SDL_Renderer* onto = nullptr) {
        log->record(true);
        h->engine().draw(*log);
        log->record(false);
        return std::make_unique<PlainSdlFrame>(assets_, *log, onto);
    }

    std::unique_ptr<dt::Renderer> renderer_;
    std::unique_ptr<DrawLog> log;  // in front of renderer_
    std::unique_ptr<dt::Harness> h;

private:
    std::string dir_;
    dt::AssetCatalog assets_;
    bool started_ = false;
};

}  // namespace bench
