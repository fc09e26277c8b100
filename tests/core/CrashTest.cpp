// The game killed with SIGKILL at random moments of play, many times over one save folder:
// the save file always parses and never goes back on a finished level, a score or a count.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/IniStore.h"
#include "support/TestGame.h"

namespace dt::test {
namespace {

void tapCentre(Harness& h, const Instance& inst) {
    const RectF b = inst.bounds();
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
}

// Plays on from the save until killed: continues at the next level, finds its differences
// (with a miss now and then), goes on to the next level, retries a lost one.
[[noreturn]] void playUntilKilled(const std::string& saveDir, unsigned seed) {
    HarnessOptions o;
    o.saveDir = saveDir;
    o.assetDir = assetDir();
    o.seed = seed;
    Harness h(o);
    if (!h.start()) _exit(2);
    std::mt19937 rng(seed);
    for (;;) {
        h.step();
        if (h.engine().dialogOpen()) {
            h.engine().answerDialog(false);
            continue;
        }
        Instance* target = nullptr;
        for (const char* kind : {"oPlay", "oNext", "oRetry"}) {
            if (!target) target = h.frontMost(kind);
        }
        if (!target && h.screen() == "rPlay" && h.g().play == 1) {
            if (rng() % 10 == 0) {
                h.tap(20 + rng() % 440, 20 + rng() % 270);
                continue;
            }
            for (const char* kind : {"oTrue1", "oTrue2", "oTrue3", "oTrue4", "oTrue5"}) {
                if ((target = h.frontMost(kind))) break;
            }
        }
        if (target) tapCentre(h, *target);
        h.steps(static_cast<int>(rng() % 12));
    }
}

// What a save file tells of progress; `ok` false when it is not a whole save.
struct Progress {
    bool ok = true;
    std::string problem;
    double score = 0, up = 0, found = 0;
    std::vector<int> status = std::vector<int>(301, 1);
};

Progress readProgress(const std::string& text) {
    Progress p;
    IniData d = IniData::parse(text);
    auto number = [&](const std::string& key, double& out) {
        const std::string* v = d.get("GLOBALES", key);
        if (v && !IniStore::parseNumber(*v, out)) {
            p.ok = false;
            p.problem = key + "=" + *v;
        }
    };
    number("marcador", p.score);
    number("up", p.up);
    number("ok", p.found);
    for (int n = 1; n <= 300; ++n) {
        double s = 1;
        number(levelKey(n), s);
        p.status[n] = static_cast<int>(s);
        if (s != 1 && s != 2) {
            p.ok = false;
            p.problem = levelKey(n) + " is " + std::to_string(s);
        }
    }
    if (const std::string* grid = d.get("Datos", "objetos")) {
        Grid g;
        if (!g.deserialize(*grid) || g.columns() != 300 || g.rows() != 8) {
            p.ok = false;
            p.problem = "objetos does not hold the 300 x 8 table";
        }
    }
    return p;
}

TEST(Crash, KilledAtRandomMomentsTheSaveNeverGoesBack) {
    const char* env = std::getenv("DT_CRASH_RUNS");  // a long run: DT_CRASH_RUNS=500
    const int runs = env ? std::atoi(env) : 16;
    TempDir save;
    save.write("save.ini", newGameSave("tuto=0\n"));
    std::mt19937 rng(20261223);
    Progress last = readProgress(save.read("save.ini"));
    const double foundBefore = last.found;
    int won = 0;
    for (int run = 0; run < runs; ++run) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) playUntilKilled(save.path(), static_cast<unsigned>(run));
        // A level takes a few dozen milliseconds here: a run ends within its first few levels.
        usleep(20000 + rng() % 250000);
        if (run == runs - 1) {
            // However slow the machine, the runs get as far as a find.
            for (int wait = 0; wait < 1000 && readProgress(save.read("save.ini")).found <= foundBefore;
                 ++wait)
                usleep(10000);
            usleep(rng() % 100000);
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the game stopped by itself";

        const std::string text = save.read("save.ini");
        ASSERT_FALSE(text.empty()) << "run " << run;
        Progress now = readProgress(text);
        ASSERT_TRUE(now.ok) << "run " << run << ": " << now.problem << "\n" << text;
        EXPECT_GE(now.score, last.score) << "run " << run;
        EXPECT_GE(now.up, last.up) << "run " << run;
        EXPECT_GE(now.found, last.found) << "run " << run;
        for (int n = 1; n <= 300; ++n) {
            ASSERT_FALSE(last.status[n] == 2 && now.status[n] == 1) << "run " << run << ": level " << n;
        }
        // What a killed writer leaves is cleared by the next run's first open.
        int temporaries = 0;
        for (const auto& e : std::filesystem::directory_iterator(save.path()))
            temporaries += e.path().filename() != "save.ini";
        EXPECT_LE(temporaries, 1) << "run " << run;
        last = now;
        won = static_cast<int>(now.up);
    }
    EXPECT_GT(last.found, foundBefore) << "the runs never got as far as a find";
    RecordProperty("levels_won", won);
}

}  // namespace
}  // namespace dt::test
