#pragma once
// Drives the whole game through the headless harness for the play-screen scenarios: a fresh
// save folder, the real assets, and helpers to reach a level and read what was saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "core/oControl.h"
#include "platform/IniStore.h"
#include "play/LevelEnd.h"
#include "play/oTrue.h"
#include "support/TestGame.h"

namespace dt::test {

struct Point {
    double x, y;
};

class PlayRun : public TestGame {
public:
    explicit PlayRun(OsType os = OsType::Android, const std::string& language = "en") {
        options.os = os;
        options.language = language;
        h = std::make_unique<Harness>(options);
    }

    // Launches and runs to the start screen, with the tutorial already seen.
    void toStart() {
        ASSERT_TRUE(h->start()) << h->error();
        ASSERT_TRUE(h->runUntil(400, [&] { return h->screen() == "rStart"; }));
        g().tuto = 0;
    }
    // Starts the play screen on `level`, as a screen-change button would.
    void enter(int level) {
        g().level = level;
        h->engine().gotoScreen("rPlay");
    }
    // Lets the level banner run out.
    void waitForPlay() {
        ASSERT_TRUE(h->runUntil(200, [&] { return g().play == 1; }));
    }
    void enterAndPlay(int level) {
        enter(level);
        h->step();
        waitForPlay();
    }

    // The catalogue point of difference d of the current level, in either copy.
    Point mark(int d, bool upper = true) {
        const Difference& p = h->game().catalogue.at(g().level, d);
        return {p.x, upper ? p.y : p.lowerPointY()};
    }
    void tap(Point p) { h->tap(p.x, p.y); }
    // A tap, then frames enough for its point count to end.
    void tapAndSettle(Point p) {
        tap(p);
        h->steps(14);
    }

    // The saves so far, each as the keys written in one open and close ("objetos ok").
    std::vector<std::string> saves() const {
        std::vector<std::string> out;
        for (const std::string& line : h->trace.lines()) {
            size_t at = line.find(" save save.ini ");
            if (at != std::string::npos) out.push_back(line.substr(at + 15));
        }
        return out;
    }
    // A number in save.ini's GLOBALES section ("" when absent).
    std::string saved(const std::string& key) const {
        IniData data = IniData::parse(h->saveFileText());
        const std::string* v = data.get("GLOBALES", key);
        return v ? *v : "";
    }
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& [n, v] : h->analytics.events) {
            if (n == name) out.push_back(v);
        }
        return out;
    }
    int count(const std::string& kind) { return h->engine().count(kind); }
    Instance* first(const std::string& kind) { return h->engine().first(kind); }
    oControl& control() { return *h->game().control; }
    Globals& g() { return h->g(); }

};

// A point on a copy that lies on no mark of the current level.
inline Point missPoint(PlayRun& run, bool upper = true) {
    for (double y = 20; y < 300; y += 23) {
        for (double x = 20; x < 470; x += 31) {
            bool clear = true;
            for (int d = 1; d <= 5 && clear; ++d) {
                Point a = run.mark(d, true), b = run.mark(d, false);
                clear = (std::abs(a.x - x) > 45 || std::abs(a.y - y) > 45) &&
                        (std::abs(b.x - x) > 45 || std::abs(b.y - y - 304) > 45);
            }
            if (clear) return {x, upper ? y : y + 304};
        }
    }
    return {0, 0};
}

}  // namespace dt::test
