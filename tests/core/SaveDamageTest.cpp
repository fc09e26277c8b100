// A damaged or unreadable save file: the player is told once, nothing of it is lost, and no
// stored number can push the game out of its ranges.
#include <climits>
#include <filesystem>

#include "core/SaveFile.h"
#include "play/PlayTestSupport.h"

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// A save of a player far into the game: 236 levels won and a score of 176,464.
std::string advancedSave() {
    std::string text = "[GLOBALES]\nmarcador=176464\nlevel=237\nup=236\ntuto=0\n";
    for (int n = 1; n <= 300; ++n) text += levelKey(n) + "=" + (n <= 236 ? "2" : "1") + "\n";
    return text;
}

int dialogsShown(const Harness& h) {
    int n = 0;
    for (const std::string& line : h.trace.lines()) n += line.find(" dialog ") != std::string::npos;
    return n;
}

TEST(SaveDamage, UnreadableSaveIsKeptByteForByteWhileTheGamePlaysOn) {
    struct Case {
        const char* language;
        const char* word;  // in the dialog, in the player's language
    } cases[] = {{"en", "could not be read"}, {"de", "Spielstand"}, {"ja", "保存データ"}};
    for (const Case& c : cases) {
        PlayRun run(OsType::Android, c.language);
        // Over the reader's cap: it cannot be read, though its first bytes are a good save.
        run.save.write("save.ini", advancedSave());
        fs::resize_file(run.save.file("save.ini"), IniStore::kMaxFileBytes + 4096);
        const std::string before = run.save.read("save.ini");

        ASSERT_TRUE(run.h->start());
        ASSERT_TRUE(run.h->runUntil(10, [&] { return run.h->engine().dialogOpen(); }));
        EXPECT_NE(run.h->engine().dialog()->text().find(c.word), std::string::npos)
            << run.h->engine().dialog()->text();
        run.h->steps(200);
        EXPECT_EQ(run.h->screen(), "rLoading") << "the dialog holds the game until answered";
        run.h->engine().answerDialog(true);
        ASSERT_TRUE(run.h->runUntil(200, [&] { return run.h->screen() == "rStart"; }));

        // A new game's values, played and saved as usual.
        EXPECT_EQ(run.g().level, 1);
        run.g().tuto = 0;
        run.enterAndPlay(1);
        run.tapAndSettle(run.mark(1));
        run.tap(missPoint(run));
        run.h->steps(30);
        EXPECT_EQ(run.g().ok, 1);
        EXPECT_FALSE(run.saves().empty());
        EXPECT_EQ(dialogsShown(*run.h), 1) << c.language;
        EXPECT_TRUE(run.save.read("save.ini") == before) << c.language << ": changed on disk";
    }
}

TEST(SaveDamage, ReadableSaveShowsNoDialog) {
    PlayRun run;
    run.save.write("save.ini", advancedSave());
    run.toStart();
    EXPECT_EQ(dialogsShown(*run.h), 0);
    EXPECT_EQ(run.g().score, 176464);
    EXPECT_EQ(run.g().up, 236);
}

// Counts the hearts drawn in one frame.
class HeartCounter : public NullRenderer {
public:
    void drawSprite(const std::string& name, int, double, double, double, double, double, Color,
                    double) override {
        hearts += name == "spr_life";
    }
    int hearts = 0;
};

TEST(SaveDamage, GridCellsAreClampedToTheirRowsRange) {
    struct Case {
        int row;
        int stored;
        int read;
    } cases[] = {
        {kRowMisses, -1000000, 0}, {kRowMisses, INT_MIN, 0}, {kRowMisses, 4, 3},
        {kRowMisses, 2, 2},        {kRowFoundCount, INT_MAX, 5}, {kRowFoundCount, -1, 0},
        {kRowFound1, 7, 1},        {kRowFound1 + 4, -3, 0},  {kRowHints, 99, 3},
        {kRowHints, 2, 2},
    };
    for (const Case& c : cases) {
        Grid grid(300, 8);
        grid.set(4, c.row, c.stored);  // level 5
        PlayRun run;
        run.save.write("save.ini", newGameSave("level=5\ntuto=0\n[Datos]\nobjetos=" + grid.serialize() + "\n"));
        run.toStart();
        EXPECT_EQ(run.g().cell(5, c.row), c.read) << "row " << c.row << " stored " << c.stored;
    }
}

TEST(SaveDamage, LivesComeFromClampedMissesAndAtMostThreeHeartsAreDrawn) {
    Grid grid(300, 8);
    grid.set(0, kRowMisses, -1000000);
    HeartCounter counter;
    PlayRun run;
    run.options.renderer = &counter;
    run.h = std::make_unique<Harness>(run.options);
    run.save.write("save.ini", newGameSave("tuto=0\n[Datos]\nobjetos=" + grid.serialize() + "\n"));
    run.toStart();
    run.enterAndPlay(1);
    EXPECT_EQ(run.g().lives, 3);
    run.g().lives = 1000003;  // whatever the count, the display has three hearts
    counter.hearts = 0;
    run.h->step();
    EXPECT_EQ(counter.hearts, 3);
}

}  // namespace
}  // namespace dt::test
