// A level whose files are missing or damaged: the player is told which file, nothing of the
// level is placed or recorded, and the game goes on from the level select.
#include <algorithm>
#include <filesystem>

#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// An asset folder that is the shipped one, except for a copy of level 3's folder that
// `damage` may change.
class BrokenAssets {
public:
    explicit BrokenAssets(void (*damage)(const fs::path& level3)) {
        const fs::path from = assetDir();
        for (const auto& e : fs::directory_iterator(from)) {
            if (e.path().filename() != "levels") fs::create_symlink(e.path(), root() / e.path().filename());
        }
        fs::create_directory(root() / "levels");
        for (const auto& e : fs::directory_iterator(from / "levels")) {
            if (e.path().filename() != "003") fs::create_symlink(e.path(), root() / "levels" / e.path().filename());
        }
        fs::copy(from / "levels/003", root() / "levels/003");
        damage(root() / "levels/003");
    }
    fs::path root() const { return dir.path(); }

private:
    TempDir dir;
};

void truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

TEST(BrokenLevel, IsReportedByFileAndNothingOfItIsRecorded) {
    struct Case {
        const char* name;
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
             std::ofstream(l / "patches.txt") << "1 0 0 ../002/d1.png\n";
         }, "levels/003/patches.txt"},
    };
    for (const Case& c : cases) {
        BrokenAssets assets(c.damage);
        PlayRun run;
        run.options.assetDir = assets.root().string();
        run.h = std::make_unique<Harness>(run.options);
        run.save.write("save.ini", newGameSave("tuto=0\n"));
        run.toStart();
        const std::string before = run.g().grid.serialize();
        const size_t events = run.h->analytics.events.size();

        run.enter(3);
        run.h->steps(3);
        ASSERT_TRUE(run.h->engine().dialogOpen()) << c.name;
        const std::string text = run.h->engine().dialog()->text();
        EXPECT_NE(text.find("cannot be played"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("#") + c.file), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(run.h->trace.lines().end(),
                  std::find_if(run.h->trace.lines().begin(), run.h->trace.lines().end(),
                               [&](const std::string& l) { return l.find("level-broken") != l.npos; }));
        EXPECT_EQ(run.h->screen(), "rLevel") << c.name;
        run.h->engine().answerDialog(true);
        run.h->steps(5);
        EXPECT_EQ(run.count("oTrue1"), 0) << c.name;
        EXPECT_EQ(run.g().grid.serialize(), before) << c.name;
        EXPECT_EQ(run.h->analytics.events.size(), events) << c.name;
        EXPECT_TRUE(run.saves().empty()) << c.name;

        // Another level plays as usual.
        run.enterAndPlay(2);
        EXPECT_EQ(run.h->screen(), "rPlay");
        EXPECT_EQ(run.count("oTrue1"), 1);
    }
}

}  // namespace
}  // namespace dt::test
