// Erasing all progress from the options screen.
#include <filesystem>

#include "play/PlayTestSupport.h"
#include "screens/oRestart.h"

namespace dt::test {
namespace {

// Taps the erase button on the options screen and checks both answers to its dialog: yes deletes
// the save and starts again from rLoading, no restarts rOption with the progress kept. A test that
// needs progress writes save.ini before toOptions(), then calls tapErase(), queues an answer and
// steps once for it to act. The values in kProgress differ from a new game's, so a reset shows:
// 2880 against a score of 0, sonido 0 against 1.
const std::string kProgress =
    "[GLOBALES]\nmarcador=2880\nup=3\nlose=1\nok=19\nno=4\nhint=2\nsonido=0\ntuto=0\n"
    "01=2\n02=2\n03=2\n";

// A game on the options screen, with the erase button's tap and its delay.
struct EraseRun : PlayRun {
    explicit EraseRun(const std::string& language = "en") : PlayRun(OsType::Android, language) {}
    void toOptions() {
        toStart();
        h->engine().gotoScreen("rOption");
        h->step();
    }
    // Needs the options screen up, since the button is used without a null check. On return the
    // dialog is already open, so callers can queue an answer at once.
    void tapErase() {
        Instance* b = first("oRestart");
        h->tap(b->x, b->y);
        h->steps(2);  // its delay
    }
};

TEST(Erase, AsksInThePlayersLanguage) {
    struct Case {
        const char* lang;
        int idioma;
    } cases[] = {{"en", 0}, {"ru", 4}, {"ja", 8}, {"xx", 0}};
    for (const Case& c : cases) {
        EraseRun run(c.lang);
        run.toOptions();
        run.tapErase();
        ASSERT_TRUE(run.h->engine().dialogOpen()) << c.lang;
        EXPECT_EQ(run.h->engine().dialog()->text(), oRestart::question(c.idioma));
    }
    // The loop compares the dialog with question() itself, so a wrong text there would pass; the
    // literal ties index 4 to the Russian words.
    EXPECT_STREQ(oRestart::question(4),
                 "Вы уверены, что хотите перезапустить? Все сохраненные данные будут потеряны.");
}

TEST(Erase, YesDeletesTheSaveFileAndStartsTheWholeGameAgain) {
    EraseRun run;
    run.save.write("save.ini", newGameSave(kProgress));
    run.save.write("save.ini.tmp", "[GLOBALES]\nmarcador=9");  // a write a crash cut short
    run.toOptions();
    // Proves the save was loaded; without it the zeros below could come from a game that never had
    // progress.
    ASSERT_EQ(run.g().score, 2880);
    run.tapErase();
    run.h->queueAnswer(true);
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rLoading");
    EXPECT_FALSE(std::filesystem::exists(run.save.file("save.ini")));
    EXPECT_FALSE(std::filesystem::exists(run.save.file("save.ini.tmp")));
    ASSERT_TRUE(run.h->runUntil(200, [&] { return run.h->screen() == "rStart"; }));
    const Globals& g = run.g();
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.up, 0);
    EXPECT_EQ(g.ok, 0);
    EXPECT_EQ(g.sonido, 1);
    EXPECT_EQ(g.tuto, 1);
    EXPECT_EQ(g.status(1), 1);
    EXPECT_NE(run.first("oControl"), nullptr);
    // The restart must leave exactly one oControl, neither losing it nor adding a second.
    EXPECT_EQ(run.h->engine().count("oControl"), 1);
}

TEST(Erase, YesWithoutASaveFileRestartsAllTheSame) {
    EraseRun run;
    run.toOptions();
    ASSERT_FALSE(std::filesystem::exists(run.save.file("save.ini")));
    run.tapErase();
    run.h->queueAnswer(true);
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rLoading");
    EXPECT_TRUE(run.h->runUntil(200, [&] { return run.h->screen() == "rStart"; }));
}

TEST(Erase, NoShowsTheOptionsAgainWithEverythingKept) {
    EraseRun run;
    run.save.write("save.ini", newGameSave(kProgress));
    run.toOptions();
    const std::string before = run.h->saveFileText();
    run.tapErase();
    run.h->queueAnswer(false);
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rOption");
    // Drops the trace line's first word and its space, leaving only the event to compare.
    EXPECT_EQ(run.h->trace.lines().back().substr(run.h->trace.lines().back().find(' ') + 1),
              "restart rOption");
    EXPECT_EQ(run.h->saveFileText(), before);
    EXPECT_EQ(run.g().score, 2880);
    EXPECT_EQ(run.g().sonido, 0);
    EXPECT_EQ(run.first("oSonidoT")->frame, 0);
}

TEST(Erase, StatisticsShowZeroAfterAnErase) {
    EraseRun run;
    run.save.write("save.ini", newGameSave(kProgress));
    run.toOptions();
    run.tapErase();
    run.h->queueAnswer(true);
    run.h->step();
    ASSERT_TRUE(run.h->runUntil(200, [&] { return run.h->screen() == "rStart"; }));
    run.h->engine().gotoScreen("rStat");
    run.h->step();
    const Globals& g = run.g();
    // All six are nonzero in kProgress, so each zero here comes from the erase.
    for (int v : {g.up, g.lose, g.hint, g.ok, g.no, g.score}) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace dt::test
