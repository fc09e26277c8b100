// The level select: pages, thumbnails and their labels, starting and replaying a level.
#include <filesystem>

#include "play/PlayTestSupport.h"
#include "screens/oLevelsLoad.h"
#include "screens/oMiniLevels.h"

namespace dt::test {
namespace {

// A game with helpers to open the level select, tap its objects by kind and lay out progress.
struct LevelSelect : PlayRun {
    explicit LevelSelect(const std::string& language = "en") : PlayRun(OsType::Android, language) {}
    // The start screen, then the level select opened through its button at `level`.
    void open(int level) {
        toStart();
        g().level = level;
        tapKind("oLevels");
        h->steps(3);
        ASSERT_EQ(h->screen(), "rLevel");
    }
    // Taps the middle of the object's bounds. When none is there the assertion fails the test but
    // leaves only this helper, so the caller's next lines still run.
    void tapKind(const std::string& kind) {
        Instance* i = h->frontMost(kind);
        ASSERT_NE(i, nullptr) << kind;
        RectF b = i->bounds();
        h->tap(b.x + b.w / 2, b.y + b.h / 2);
    }
    // Slot k runs from 1 to 8. An empty slot gives null, which the cast keeps, so callers on a
    // short page must check.
    oMiniLevels* thumb(int k) {
        return static_cast<oMiniLevels*>(first(oMiniLevels::kindName(k)));
    }
    // The levels of the thumbnails on screen, slot by slot.
    std::vector<int> shown() {
        // Empty slots are skipped, so the length is the number of thumbnails: 8 on a full page, 4
        // on page 38.
        std::vector<int> out;
        for (int k = 1; k <= 8; ++k) {
            if (oMiniLevels* t = thumb(k)) out.push_back(t->level());
        }
        return out;
    }
    // Fills the marks from the first on: found 2 gives 1, 1, 0, 0, 0. The count has a row of its
    // own and nivel is left alone, so a test that wants a completed level sets nivel to 2 itself.
    void setProgress(int level, int found, int misses, int hints) {
        for (int d = 0; d < 5; ++d) g().setCell(level, d, d < found ? 1 : 0);
        g().setCell(level, kRowFoundCount, found);
        g().setCell(level, kRowMisses, misses);
        g().setCell(level, kRowHints, hints);
    }
};

TEST(LevelSelect, OpensAtThePageOfTheCurrentLevelWithEightThumbnails) {
    LevelSelect run;
    // Eight levels to a page: (17 - 1) / 8 + 1 = 3, which holds 17 to 24.
    run.open(17);
    EXPECT_EQ(run.g().pantallas, 3);
    EXPECT_EQ(run.shown(), (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(run.count("oRecuadro"), 8);
    EXPECT_EQ(run.count("oMiniLevel"), 8);
    EXPECT_EQ(run.count("oCompleted"), 0);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(run.thumb(k)->hasPicture()) << k;
    // Frame and plate stand where the thumbnail says.
    Instance* t = run.thumb(1);
    Instance* frame = run.first("oRecuadro");
    EXPECT_DOUBLE_EQ(frame->x, t->x - 9);
    EXPECT_DOUBLE_EQ(frame->y, t->y - 9);
    EXPECT_DOUBLE_EQ(run.first("oMiniLevel")->y, t->y + 67);
}

TEST(LevelSelect, CompletedLevelsGetTheirBadgeAndEveryLabelItsCount) {
    LevelSelect run;
    run.toStart();
    run.g().nivel[10] = 2;
    run.setProgress(10, 5, 1, 0);
    run.setProgress(12, 2, 0, 1);
    // This goes straight to rLevel instead of through the oLevels button, so the page is set by
    // hand. Page 2 holds 9 to 16, which puts level 10 in slot 2.
    run.g().pantallas = 2;
    run.h->engine().gotoScreen("rLevel");
    run.h->steps(2);
    ASSERT_EQ(run.h->engine().count("oCompleted"), 1);
    Instance* badge = run.first("oCompleted");
    EXPECT_DOUBLE_EQ(badge->x, run.thumb(2)->x);
    EXPECT_DOUBLE_EQ(badge->y, run.thumb(2)->y);
    EXPECT_EQ(oLevelsLoad::foundLabel(run.g().cell(12, kRowFoundCount)), "2/5");
    EXPECT_EQ(oLevelsLoad::foundLabel(1000000000), "5/5");  // a damaged save
    EXPECT_EQ(oLevelsLoad::foundLabel(-4), "0/5");
    EXPECT_EQ(oLevelsLoad::levelLabel(0, 12), "Level 12");
    EXPECT_EQ(oLevelsLoad::levelLabel(4, 12), "Уровень 12");
    EXPECT_EQ(oLevelsLoad::levelLabel(8, 300), "レベル 300");
}

struct TurnCase {
    int page;
    const char* button;
    int after;
    std::vector<int> levels;
};

TEST(LevelSelect, PageTurnsWrapBetweenTheFirstAndTheLastPage) {
    // 300 levels in eights make 37 full pages, up to 296, and a 38th with the last four.
    const TurnCase cases[] = {
        {1, "oFAtras", 38, {297, 298, 299, 300}},
        {38, "oFSiguiente", 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {5, "oFSiguiente", 6, {41, 42, 43, 44, 45, 46, 47, 48}},
        {5, "oFAtras", 4, {25, 26, 27, 28, 29, 30, 31, 32}},
    };
    for (const TurnCase& c : cases) {
        LevelSelect run;
        // The last level of the page, so page 5 opens with 40. For page 38 this is 304, past the
        // last level, and the case relies on that opening the last page too.
        run.open(8 * c.page);
        run.tapKind(c.button);
        run.h->step();
        EXPECT_EQ(run.g().pantallas, c.page == 1 && c.after == 38 ? 38 : c.after) << c.button;
        EXPECT_EQ(run.shown(), c.levels) << c.page << " " << c.button;
        EXPECT_EQ(run.count("oRecuadro"), static_cast<int>(c.levels.size()));
    }
}

TEST(LevelSelect, PageThirtyEightHasItsFourLevelsAndEmptySlots) {
    LevelSelect run;
    run.open(299);
    EXPECT_EQ(run.shown(), (std::vector<int>{297, 298, 299, 300}));
    // Slots past level 300 have no object at all, not a thumbnail without a level.
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(run.count(oMiniLevels::kindName(k)), 0);
    EXPECT_EQ(run.count("oMiniLevel"), 4);
}

TEST(LevelSelect, AnUnfinishedLevelStartsSixTenthsOfASecondLaterWithItsFinds) {
    LevelSelect run;
    run.toStart();
    run.setProgress(21, 2, 1, 0);
    run.g().level = 21;
    run.tapKind("oLevels");
    run.h->steps(3);
    // Level 21 is on page 3, which starts at 17, so its slot is 21 - 17 + 1 = 5.
    oMiniLevels* t = run.thumb(5);
    ASSERT_EQ(t->level(), 21);
    run.tapKind(oMiniLevels::kindName(5));
    EXPECT_EQ(run.g().level, 21);
    EXPECT_EQ(run.g().mouse, 6);  // the thumbnail chose it, its frame lit up
    EXPECT_EQ(t->depth, -51);
    Instance* lit = nullptr;
    // The chosen thumbnail and its frame share depth -51, which tells the lit frame from the other
    // seven.
    for (Instance* f : run.h->engine().instances("oRecuadro")) {
        if (f->depth == -51) lit = f;
    }
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->blend.b, 255);
    EXPECT_EQ(lit->blend.r, 0);
    EXPECT_EQ(run.count("oTrans2"), 1);
    EXPECT_EQ(run.h->audio.played.back(), "sound_button");
    // 36 frames after the release's frame the level starts.
    run.h->steps(35);
    EXPECT_EQ(run.h->screen(), "rLevel");
    run.h->step();
    EXPECT_EQ(run.h->screen(), "rPlay");
    run.h->steps(2);
    EXPECT_EQ(run.count("o0"), 4);  // the two finds, in both copies
}

TEST(LevelSelect, ASecondTapDuringTheStartDoesNothing) {
    LevelSelect run;
    run.open(1);
    run.tapKind("oMiniLevels1");
    run.tapKind("oMiniLevels4");
    EXPECT_EQ(run.g().level, 1);
    // One oTrans2 stands for one start under way; a second would mean that the later tap had begun
    // its own.
    EXPECT_EQ(run.count("oTrans2"), 1);
    ASSERT_TRUE(run.h->runUntil(40, [&] { return run.h->screen() == "rPlay"; }));
    EXPECT_EQ(run.g().level, 1);
}

TEST(LevelSelect, AFingerPressedElsewhereAndReleasedOverAThumbnailChoosesIt) {
    LevelSelect run;
    run.open(1);
    Instance* t = run.thumb(3);
    // The press lands away from the thumbnail and each input gets its own frame, so the choice can
    // only come from where the finger is released.
    run.h->press(400, 900);
    run.h->step();
    run.h->move(t->x + 70, t->y + 40);
    run.h->step();
    run.h->release(t->x + 70, t->y + 40);
    run.h->step();
    EXPECT_EQ(run.g().level, 3);
    EXPECT_EQ(run.g().mouse, 6);
}

// Before the mend a turn during the start left the tap state at 5, and the new page never
// answered again until the level select was opened anew.
TEST(LevelSelect, APageTurnDuringTheStartCancelsItAndTheNewPageAnswers) {
    LevelSelect run;
    run.open(1);
    run.tapKind("oMiniLevels2");
    ASSERT_EQ(run.g().mouse, 6);
    run.tapKind("oFSiguiente");
    run.h->step();
    EXPECT_EQ(run.g().mouse, 1);
    // Longer than the 36 frames a start takes, so a start that outlived the page turn would have
    // reached rPlay by now.
    run.h->steps(40);
    EXPECT_EQ(run.h->screen(), "rLevel");
    run.tapKind("oMiniLevels3");
    // Page 2 starts at level 9, so slot 3 is level 11.
    EXPECT_EQ(run.g().level, 11);
    EXPECT_TRUE(run.h->runUntil(40, [&] { return run.h->screen() == "rPlay"; }));
}

TEST(LevelSelect, ReplayConfirmedClearsMarksAndMissesAndKeepsHintsAndCount) {
    LevelSelect run;
    run.toStart();
    run.g().nivel[6] = 2;
    run.setProgress(6, 5, 2, 1);
    run.g().level = 6;
    run.tapKind("oLevels");
    run.h->steps(3);
    run.tapKind("oMiniLevels6");
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(), oMiniLevels::replayQuestion(0));
    // A completed level asks first; the timed start of an unfinished one must not be running
    // behind the dialog.
    EXPECT_EQ(run.count("oTrans2"), 0);
    run.h->queueAnswer(true);
    run.h->step();
    // After a yes the level opens on the next step, without the 36 frames of an ordinary start.
    EXPECT_EQ(run.h->screen(), "rPlay");
    for (int d = 0; d < 5; ++d) EXPECT_EQ(run.g().cell(6, d), 0) << d;
    EXPECT_EQ(run.g().cell(6, kRowMisses), 0);
    // The count is kept apart from the five marks. Working it out again from the cleared marks
    // would turn the label from 5/5 into 0/5.
    EXPECT_EQ(run.g().cell(6, kRowFoundCount), 5);
    EXPECT_EQ(run.g().cell(6, kRowHints), 1);
    EXPECT_EQ(run.g().mouse, 1);
    run.h->steps(2);
    EXPECT_EQ(run.count("o0"), 0);
    EXPECT_EQ(run.g().lives, 3);
    // Back on the level select the level still shows 5/5 and its badge.
    run.h->engine().gotoScreen("rLevel");
    run.h->steps(2);
    EXPECT_EQ(run.count("oCompleted"), 1);
    EXPECT_EQ(run.g().cell(6, kRowFoundCount), 5);
}

TEST(LevelSelect, ReplayRefusedStaysOnThePageWithTheLevelChosen) {
    LevelSelect run("ja");
    run.toStart();
    run.g().nivel[30] = 2;
    run.setProgress(30, 5, 0, 0);
    // Level 25 opens page 4, 25 to 32, where slot 6 is level 30.
    run.g().level = 25;
    run.tapKind("oLevels");
    run.h->steps(3);
    run.tapKind("oMiniLevels6");
    ASSERT_TRUE(run.h->engine().dialogOpen());
    EXPECT_EQ(run.h->engine().dialog()->text(),
              "レベル攻略！スコアの変化はありませんが、もう一度プレイし直しますか？");
    run.h->queueAnswer(false);
    // Enough frames for a start to have run its course, so staying on rLevel shows that the
    // refusal began none.
    run.h->steps(40);
    EXPECT_EQ(run.h->screen(), "rLevel");
    // The tap itself moves the choice from 25 to 30, and refusing the replay does not move it
    // back.
    EXPECT_EQ(run.g().level, 30);
    EXPECT_EQ(run.g().cell(30, 0), 1);
    EXPECT_EQ(run.g().mouse, 1);
}

// Before the mend a page outside 1 to 38 made thumbnails of level 0 and below, whose tap
// opened a play screen with no level.
TEST(LevelSelect, APageOutsideTheBookShowsTheLastPage) {
    struct Case {
        int level, pantallas;
        int page;
    } cases[] = {{301, 0, 38}, {301, 12, 12}, {0, -3, 38}, {301, 99, 38}, {-5, 1000000, 38}};
    for (const Case& c : cases) {
        LevelSelect run;
        run.toStart();
        run.g().pantallas = c.pantallas;
        run.g().level = c.level;
        run.tapKind("oLevels");
        run.h->steps(3);
        EXPECT_EQ(run.g().pantallas, c.page);
        for (int n : run.shown()) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 300);
        }
        // The loop above checks nothing when no thumbnail is shown, so an empty page has to fail
        // here.
        EXPECT_FALSE(run.shown().empty());
    }
}

TEST(LevelSelect, AGotoWithADamagedPageStillShowsOnlyRealLevels) {
    LevelSelect run;
    run.save.write("save.ini", newGameSave("[GLOBALES]\npantallas=-7\nlevel=301\n"));
    run.toStart();
    // Skips the oLevels button, so the -7 from the save is still to be dealt with when rLevel
    // opens.
    run.h->engine().gotoScreen("rLevel");
    run.h->steps(2);
    EXPECT_EQ(run.shown(), (std::vector<int>{297, 298, 299, 300}));
}

// A thumbnail picture that cannot be read leaves its slot with the frame and labels, and the
// level can still be chosen.
TEST(LevelSelect, AMissingThumbnailPictureShowsItsFrameAndStillStarts) {
    namespace fs = std::filesystem;
    // A copy of the assets made of links, lacking only 010.jpg. levels and thumbs are real folders
    // here, because a link to either would bring the picture back. Declared before run, it is
    // destroyed after it, so the files outlast the game that reads them.
    TempDir assets;
    for (const auto& e : fs::directory_iterator(assetDir())) {
        if (e.path().filename() != "levels") {
            fs::create_symlink(e.path(), assets.file(e.path().filename()));
        }
    }
    fs::create_directories(assets.file("levels/thumbs"));
    for (const auto& e : fs::directory_iterator(assetDir() + "/levels")) {
        if (e.path().filename() != "thumbs") {
            fs::create_symlink(e.path(), assets.file("levels/" + e.path().filename().string()));
        }
    }
    for (const auto& e : fs::directory_iterator(assetDir() + "/levels/thumbs")) {
        if (e.path().filename() != "010.jpg") {
            fs::create_symlink(e.path(), assets.file("levels/thumbs/" + e.path().filename().string()));
        }
    }
    LevelSelect run;
    run.options.assetDir = assets.path();
    // The new asset folder reaches the game through a Harness built from the changed options, and
    // this must come before open() starts it.
    run.h = std::make_unique<Harness>(run.options);
    run.open(10);
    EXPECT_FALSE(run.thumb(2)->hasPicture());
    EXPECT_TRUE(run.thumb(1)->hasPicture());
    EXPECT_EQ(run.count("oRecuadro"), 8);
    run.tapKind("oMiniLevels2");
    EXPECT_EQ(run.g().level, 10);
    EXPECT_TRUE(run.h->runUntil(40, [&] { return run.h->screen() == "rPlay"; }));
}

}  // namespace
}  // namespace dt::test
