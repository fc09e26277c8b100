// The INI store behind save.ini: reading damaged files, number forms, atomic replacement.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Grid.h"
#include "platform/IniStore.h"
#include "support/TempDir.h"

namespace dt {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Reading goes through a second store on the same folder, so the values have to come from the file
// and not from what the first store still holds in memory.
TEST(IniStore, WritesReadBackTheSameValues) {
    TempDir dir;
    IniStore store(dir.path());
    store.open("save.ini");
    store.writeReal("GLOBALES", "level", 17);
    store.writeReal("GLOBALES", "x", 225.5);
    store.writeReal("GLOBALES", "tiny", 0.1);
    store.writeString("Datos", "objetos", "2,1:5,6");
    ASSERT_TRUE(store.close());

    IniStore again(dir.path());
    again.open("save.ini");
    EXPECT_EQ(again.readReal("GLOBALES", "level", -1), 17);
    EXPECT_EQ(again.readReal("GLOBALES", "x", -1), 225.5);
    // 0.1 has no exact binary form, so this equality holds only if the written text parses back to
    // the identical double.
    EXPECT_EQ(again.readReal("GLOBALES", "tiny", -1), 0.1);
    EXPECT_EQ(again.readString("Datos", "objetos", ""), "2,1:5,6");
    EXPECT_EQ(again.readReal("GLOBALES", "missing", 7), 7);
    EXPECT_TRUE(again.keyExists("Datos", "objetos"));
    EXPECT_FALSE(again.keyExists("GLOBALES", "objetos"));
    // Checks the raw text as well: a whole number is stored without a decimal part, so
    // "level=17.0" would fail here although it reads back as 17.
    EXPECT_NE(dir.read("save.ini").find("level=17\n"), std::string::npos);
}

TEST(IniStore, NumberFormIsPlainDecimal) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {640, "640"}, {-3, "-3"}, {225.5, "225.5"}, {0.1, "0.1"},
                 {1e20, "100000000000000000000"}, {std::numeric_limits<double>::infinity(), "0"}};
    // 1e20 must be written out in full digits, not with an exponent, and infinity, which has no
    // decimal form, becomes 0.
    for (const Case& c : cases) EXPECT_EQ(IniStore::formatNumber(c.value), c.text) << c.value;
}

TEST(IniStore, DamagedFileReadsWhatItCanAndZeroForTheRest) {
    TempDir dir;
    std::string huge(100000, 'k');
    dir.write("save.ini",
              "garbage line\n[GLOBALES]\nlevel=12\nlevel=13\nok=abc\nno=1e999\n" + huge +
                  "=1\nup=  4 \n[broken\nlose=2\n\x01\x02\xff=9\n[Datos]\nobjetos=1,2:3");
    IniStore store(dir.path());
    store.open("save.ini");
    EXPECT_EQ(store.readReal("GLOBALES", "level", 0), 13);  // the later duplicate wins
    EXPECT_EQ(store.readReal("GLOBALES", "ok", 0), 0);
    // 1e999 lies beyond the largest double, about 1.8e308, and must come back as 0 instead of
    // infinity.
    EXPECT_EQ(store.readReal("GLOBALES", "no", 0), 0);
    EXPECT_EQ(store.readReal("GLOBALES", "up", 0), 4);
    // "[broken" lacks its closing bracket and so opens no section; the key after it still belongs
    // to GLOBALES.
    EXPECT_EQ(store.readReal("GLOBALES", "lose", 0), 2);
    // The line with the 100000-character key is dropped, yet "up" right after it is still read.
    EXPECT_FALSE(store.keyExists("GLOBALES", huge));
    EXPECT_EQ(store.readString("Datos", "objetos", ""), "1,2:3");
}

TEST(IniStore, SeedFileStandsInUntilTheFirstWrite) {
    TempDir dir;
    dir.write("seed.ini", "[GLOBALES]\nlevel=1\nsonido=1\n");
    IniStore store(dir.path(), dir.path() + "/seed.ini");
    store.open("save.ini");
    EXPECT_EQ(store.readReal("GLOBALES", "sonido", 0), 1);
    store.writeReal("GLOBALES", "sonido", 0);
    store.close();
    EXPECT_TRUE(store.fileExists("save.ini"));
    store.open("save.ini");
    // The default is 9 so that a lost key would show up as 9 and could not be mistaken for the
    // stored 0.
    EXPECT_EQ(store.readReal("GLOBALES", "sonido", 9), 0);
    EXPECT_EQ(store.readReal("GLOBALES", "level", 9), 1);  // carried over from the seed
    store.close();
    store.deleteFile("save.ini");
    EXPECT_FALSE(store.fileExists("save.ini"));
}

TEST(IniStore, FailedWriteLeavesThePreviousFileIntact) {
    TempDir dir;
    dir.write("save.ini", "[GLOBALES]\nlevel=5\n");
    // A write that runs out of space midway: the child may write no more than 4 KiB.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, passing the file size limit kills the process with SIGXFSZ. With the signal
        // ignored the write fails with an error instead, which the function can then report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        std::string big = "[GLOBALES]\nlevel=6\n" + std::string(64 * 1024, 'x') + "=1\n";
        // _exit ends the child at once, without running the exit handlers or flushing the buffers
        // it inherited from the test process. Code 3 stands for a reported failure, 0 for a
        // claimed success.
        _exit(IniStore::writeFileAtomically(dir.path() + "/save.ini", big) ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the failed write must be reported";
    EXPECT_EQ(dir.read("save.ini"), "[GLOBALES]\nlevel=5\n");
}

TEST(IniStore, WriterKilledMidwayNeverLeavesAHalfFile) {
    TempDir dir;
    std::string full = "[GLOBALES]\n";
    for (int i = 0; i < 3000; ++i) full += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    full += "end=1\n";
    ASSERT_TRUE(IniStore::writeFileAtomically(dir.path() + "/save.ini", full));
    // The kill comes after 2, 5, 8, 11 and 14 ms, to hit the endless rewriting at different
    // moments. The child writes the same text each time, so a complete file equals `full` whether
    // it is the old or the new one; only a partial or missing one differs.
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) IniStore::writeFileAtomically(dir.path() + "/save.ini", full);
        }
        usleep(2000 + round * 3000);
        kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, and leaves no zombie
        // behind.
        waitpid(child, nullptr, 0);
        EXPECT_EQ(dir.read("save.ini"), full) << "round " << round;
    }
}

TEST(Grid, SerialFormRestoresSizeAndEveryCell) {
    Grid g(300, 8);
    g.set(0, 0, 1);
    g.set(299, 7, 3);
    g.set(150, 5, -2);
    Grid back;
    ASSERT_TRUE(back.deserialize(g.serialize()));
    EXPECT_EQ(back.columns(), 300);
    EXPECT_EQ(back.rows(), 8);
    // Comparing the serialised text covers the untouched cells too, not just the three that were
    // set.
    EXPECT_EQ(back.serialize(), g.serialize());
    EXPECT_EQ(back.get(299, 7), 3);
    EXPECT_EQ(back.get(300, 0), 0);  // outside reads 0
}

TEST(Grid, MalformedTextLeavesTheTableUnchanged) {
    const char* bad[] = {"", "0", "abc", "2,2:1,2,3", "2,2:1,2,3,4,5", "2,2:1,,3,4",
                         "2,2:1,2,3,4,", "-1,8:", "99999999,99999999:1", "2;2:1,2,3,4"};
    for (const char* text : bad) {
        // Each text gets a fresh grid with a 7 in its last cell, so a parser that resized or
        // filled the table before finding the error would be noticed.
        Grid g(2, 2);
        g.set(1, 1, 7);
        EXPECT_FALSE(g.deserialize(text)) << text;
        EXPECT_EQ(g.get(1, 1), 7) << text;
        EXPECT_EQ(g.columns(), 2) << text;
    }
}

}  // namespace
}  // namespace dt
