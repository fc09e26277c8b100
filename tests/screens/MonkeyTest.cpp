// The monkey: seeded random taps, drags, back keys and dialog answers across every screen for
// thousands of frames. Under the sanitizer build any report fails the run; every so often the
// game must still find its way back to the start screen. Seeds that once failed stay listed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "support/TestGame.h"

namespace dt::test {
namespace {

struct Monkey {
    explicit Monkey(uint64_t seed) : rng(seed), options() {
        options.saveDir = save.path();
        options.assetDir = assetDir();
        options.seed = seed;
        options.network = seed % 2 == 1;  // the promotion screens too
        launch();
    }
    void launch() {
        h = std::make_unique<Harness>(options);
        if (!h->start()) throw std::runtime_error(h->error());
        ++launches;
    }
    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    void run(int frames) {
        for (int spent = 0; spent < frames;) {
            const int64_t before = h->engine().frameNumber();
            act();
            if (h->engine().ended()) launch();  // the player left: the next launch goes on
            spent += static_cast<int>(h->engine().frameNumber() - before) + 1;
            screens.insert(h->screen());
        }
    }
    void act() {
        if (h->engine().dialogOpen()) {
            h->engine().answerDialog(pick(4) == 0);  // mostly "no": leaving ends the run
            h->step();
            return;
        }
        const int what = pick(100);
        if (what < 45) {
            std::vector<Instance*> all = h->engine().instances();
            std::vector<Instance*> shown;
            for (Instance* i : all) {
                if (i->visible && i->bounds().w > 0) shown.push_back(i);
            }
            if (shown.empty()) return h->step();
            const RectF b = shown[pick(static_cast<int>(shown.size()))]->bounds();
            h->tap(b.x + b.w / 2, b.y + b.h / 2);
        } else if (what < 65) {
            h->tap(pick(480), pick(960));
        } else if (what < 75) {
            double x = pick(480), y = pick(960);
            h->press(x, y);
            h->step();
            for (int n = 2 + pick(8); n > 0; --n) {
                x += pick(81) - 40;
                y += pick(81) - 40;
                h->move(x, y);
                h->step();
            }
            h->release(x, y);
            h->step();
        } else if (what < 85) {
            h->back();
            h->step();
        } else {
            h->steps(1 + pick(40));
        }
        h->steps(pick(6));
    }
    // Back keys and "no" answers lead home from every screen within a few seconds.
    bool findsItsWayHome() {
        for (int i = 0; i < 30; ++i) {
            if (h->engine().ended()) launch();
            if (h->screen() == "rStart" && !h->engine().dialogOpen()) return true;
            if (h->engine().dialogOpen()) h->engine().answerDialog(false);
            else h->back();
            h->steps(150);
        }
        return false;
    }

    std::mt19937_64 rng;
    TempDir save;
    HarnessOptions options;
    std::unique_ptr<Harness> h;
    std::set<std::string> screens;
    int launches = 0;
};

class MonkeyRun : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyRun, NeverCrashesAndAlwaysFindsItsWayHome) {
    Monkey m(GetParam());
    for (int round = 0; round < 4; ++round) {
        m.run(1500);
        ASSERT_TRUE(m.findsItsWayHome())
            << "seed " << GetParam() << " round " << round << ": stuck on " << m.h->screen();
    }
    std::string seen;
    for (const std::string& s : m.screens) seen += s + " ";
    RecordProperty("screens", seen);
    EXPECT_GE(m.screens.size(), 3u) << "the monkey saw too little of the game: " << seen;
}

// New seeds go at the end; a seed that once found a fault stays, with a word on what it found.
// DT_MONKEY_MORE=N adds N seeds from 1000 on, for a long hunt.
std::vector<uint64_t> seeds() {
    std::vector<uint64_t> s = {1, 2, 3, 4, 5, 6};
    const char* more = std::getenv("DT_MONKEY_MORE");
    for (int i = 0; more && i < std::atoi(more); ++i) s.push_back(1000 + i);
    return s;
}
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace dt::test
