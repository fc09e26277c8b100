// A level whose files are missing or damaged: the player is told which file, nothing of the
// level is placed or recorded, and the game goes on from the level select.
#include <algorithm>
#include <filesystem>

#include "play/PlayTestSupport.h"
#include "screens/oMiniLevels.h"

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// An asset folder that is the shipped one, except for a copy of one level's folder (level 3's
// unless told) that `damage` may change.
class BrokenAssets {
public:
    // Only the one level is really copied; everything else is linked to the shipped assets.
    // `damage` therefore changes the copy and never the originals. "levels" has to be a real
    // folder, since linking it whole would leave no place for the changed level.
    explicit BrokenAssets(void (*damage)(const fs::path& level), const std::string& level = "003") {
        const fs::path from = assetDir();
        for (const auto& e : fs::directory_iterator(from)) {
            if (e.path().filename() != "levels") fs::create_symlink(e.path(), root() / e.path().filename());
        }
        fs::create_directory(root() / "levels");
        for (const auto& e : fs::directory_iterator(from / "levels")) {
            if (e.path().filename() != level) fs::create_symlink(e.path(), root() / "levels" / e.path().filename());
        }
        // Without the recursive option fs::copy takes the files directly inside the folder but no
        // subfolders.
        fs::copy(from / "levels" / level, root() / "levels" / level);
        damage(root() / "levels" / level);
    }
    fs::path root() const { return dir.path(); }

private:
    TempDir dir;
};

// Half a file still exists and still begins correctly, so a check for presence or for the header
// alone would not notice the damage.
void truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

TEST(BrokenLevel, IsReportedByFileAndNothingOfItIsRecorded) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*damage)(const fs::path&);
        const char* file;  // named in the dialog
    } cases[] = {
        {"photo deleted", [](const fs::path& l) { fs::remove(l / "photo.jpg"); }, "levels/003/photo.jpg"},
        {"photo cut short", [](const fs::path& l) { truncate(l / "photo.jpg"); }, "levels/003/photo.jpg"},
        {"patch deleted", [](const fs::path& l) { fs::remove(l / "d2.png"); }, "levels/003/d2.png"},
        {"patch cut short", [](const fs::path& l) { truncate(l / "d4.png"); }, "levels/003/d4.png"},
        {"patch list missing", [](const fs::path& l) { fs::remove(l / "patches.txt"); },
         "levels/003/patches.txt"},
        {"patch named outside", [](const fs::path& l) {
             // Opening the stream empties the list, leaving this single line. The folder
             // levels/002 does exist here, as a link, so the refusal has to come from the path
             // leaving the level's own folder, and the dialog blames the list instead of the
             // image.
             std::ofstream(l / "patches.txt") << "1 0 0 ../002/d1.png\n";
         }, "levels/003/patches.txt"},
    };
    for (const Case& c : cases) {
        // Declared before the run and thus destroyed after it, so the folder object outlives the
        // harness that reads from it.
        BrokenAssets assets(c.damage);
        PlayRun run;
        run.options.assetDir = assets.root().string();
        // The harness is built only after the asset folder is set in the options, so that it
        // starts with the damaged copy.
        run.h = std::make_unique<Harness>(run.options);
        run.save.write("save.ini", newGameSave("tuto=0\n"));
        run.toStart();
        // The grid and the event count are taken after the start and before the level is entered,
        // so a later difference can only stem from the broken level.
        const std::string before = run.g().grid.serialize();
        const size_t events = run.h->analytics.events.size();

        run.enter(3);
        run.h->steps(3);
        ASSERT_TRUE(run.h->engine().dialogOpen()) << c.name;
        const std::string text = run.h->engine().dialog()->text();
        EXPECT_NE(text.find("cannot be played"), std::string::npos) << text;
        // The '#' must stand directly before the path, so a message showing the full path of the
        // temporary folder would not match.
        EXPECT_NE(text.find(std::string("#") + c.file), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(run.h->trace.lines().end(),
                  std::find_if(run.h->trace.lines().begin(), run.h->trace.lines().end(),
                               [&](const std::string& l) { return l.find("level-broken") != l.npos; }));
        EXPECT_EQ(run.h->screen(), "rLevel") << c.name;
        run.h->engine().answerDialog(true);
        // A few frames after the dialog closes give any delayed placing or recording the chance to
        // happen before the checks.
        run.h->steps(5);
        EXPECT_EQ(run.count("oTrue1"), 0) << c.name;
        EXPECT_EQ(run.g().grid.serialize(), before) << c.name;
        EXPECT_EQ(run.h->analytics.events.size(), events) << c.name;
        EXPECT_TRUE(run.saves().empty()) << c.name;

        // Another level plays as usual.
        run.enterAndPlay(2);
        // The same harness goes on here, so this also shows that the broken level left nothing
        // behind that blocks the next one.
        EXPECT_EQ(run.h->screen(), "rPlay");
        EXPECT_EQ(run.count("oTrue1"), 1);
    }
}

// The thumbnails on screen, slot by slot.
std::vector<int> shownLevels(PlayRun& run) {
    std::vector<int> out;
    for (int k = 1; k <= 8; ++k) {
        // A missing slot is skipped, which makes the list shorter than eight and fails the
        // callers' comparison. The cast relies on the kind name belonging to oMiniLevels.
        if (auto* t = static_cast<oMiniLevels*>(run.first(oMiniLevels::kindName(k))))
            out.push_back(t->level());
    }
    return out;
}

void tapKind(PlayRun& run, const std::string& kind) {
    Instance* i = run.h->frontMost(kind);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(i, nullptr) << kind;
    RectF b = i->bounds();
    run.h->tap(b.x + b.w / 2, b.y + b.h / 2);
}

// After the dialog the level select stands at the page of the broken level, as its button
// would open it, and answers taps: the player picks another level there.
TEST(BrokenLevel, LeavesTheLevelSelectAtThePageOfTheBrokenLevelAndItsThumbnailsAnswer) {
    struct Case {
        const char* name;
        const char* folder;
        int level;
        bool newGame;  // no save file: reached through the start screen's play button
    } cases[] = {
        {"a new game's first level", "001", 1, true},
        {"a level tapped on the level select", "011", 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrokenAssets assets([](const fs::path& l) { fs::remove(l / "photo.jpg"); }, c.folder);
        PlayRun run;
        run.options.assetDir = assets.root().string();
        run.h = std::make_unique<Harness>(run.options);
        ASSERT_TRUE(run.h->start()) << run.h->error();
        ASSERT_TRUE(run.h->runUntil(400, [&] { return run.h->screen() == "rStart"; }));
        if (c.newGame) {
            tapKind(run, "oPlay");
        } else {
            // Both values are set before the level select opens. The thumbnail tapped below is
            // slot (11 - 1) % 8 + 1 = 3, which means level 11 only while the second page is
            // showing.
            run.g().tuto = 0;
            run.g().level = c.level;
            tapKind(run, "oLevels");
            ASSERT_TRUE(run.h->runUntil(120, [&] { return run.h->screen() == "rLevel"; }));
            run.h->steps(2);
            tapKind(run, oMiniLevels::kindName((c.level - 1) % 8 + 1));
        }
        ASSERT_TRUE(run.h->runUntil(200, [&] { return run.h->engine().dialogOpen(); }));
        run.h->steps(2);
        EXPECT_EQ(run.h->screen(), "rLevel");
        // Integer division rounds up to the page: level 1 gives 8 / 8 = 1, level 11 gives 18 / 8 =
        // 2.
        EXPECT_EQ(run.g().pantallas, (c.level + 7) / 8);
        // The first level on that page: for 11, 10 / 8 * 8 + 1 = 9, so levels 9 to 16 are
        // expected.
        const int first = (c.level - 1) / 8 * 8 + 1;
        EXPECT_EQ(shownLevels(run), (std::vector<int>{first, first + 1, first + 2, first + 3,
                                                      first + 4, first + 5, first + 6, first + 7}));
        run.h->engine().answerDialog(true);
        run.h->steps(3);
        // The next level must lie on the same page, as 2 and 12 do. A new case with level 8 would
        // not work, because 9 is on the following page.
        const int other = c.level + 1;
        tapKind(run, oMiniLevels::kindName((other - 1) % 8 + 1));
        ASSERT_TRUE(run.h->runUntil(120, [&] { return run.h->screen() == "rPlay"; }));
        EXPECT_EQ(run.g().level, other);
    }
}

}  // namespace
}  // namespace dt::test
