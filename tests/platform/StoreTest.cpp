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

// Exercises the INI store and the grid's text form against real files in a temporary folder. The
// store loads on open, keeps writes in memory and puts the whole file in place on close, whose
// result tells whether that worked. Forked child processes stand for writers that fail, are killed
// or run at the same time, and the parent then checks what is left on disk. Other tests cover
// damaged input, the fallback to a seed file, and the holding state that protects a save which
// cannot be read.
TEST(IniStore, WritesReadBackTheSameValues) {
    TempDir dir;
    IniStore store(dir.path());
    store.open("save.ini");
    store.writeReal("GLOBALES", "level", 17);
    store.writeReal("GLOBALES", "x", 225.5);
    store.writeReal("GLOBALES", "tiny", 0.1);
    store.writeString("Datos", "objetos", "2,1:5,6");
    ASSERT_TRUE(store.close());

    // A second store has none of the first one's memory, so these values come from the file. Reals
    // are compared exactly: the text written for 0.1 must parse back to the same double.
    IniStore again(dir.path());
    again.open("save.ini");
    EXPECT_EQ(again.readReal("GLOBALES", "level", -1), 17);
    EXPECT_EQ(again.readReal("GLOBALES", "x", -1), 225.5);
    EXPECT_EQ(again.readReal("GLOBALES", "tiny", -1), 0.1);
    EXPECT_EQ(again.readString("Datos", "objetos", ""), "2,1:5,6");
    EXPECT_EQ(again.readReal("GLOBALES", "missing", 7), 7);
    EXPECT_TRUE(again.keyExists("Datos", "objetos"));
    EXPECT_FALSE(again.keyExists("GLOBALES", "objetos"));
    EXPECT_NE(dir.read("save.ini").find("level=17\n"), std::string::npos);
}

// Large values are written out in full without an exponent, and infinity, which has no decimal
// form, becomes 0.
TEST(IniStore, NumberFormIsPlainDecimal) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {640, "640"}, {-3, "-3"}, {225.5, "225.5"}, {0.1, "0.1"},
                 {1e20, "100000000000000000000"}, {std::numeric_limits<double>::infinity(), "0"}};
    for (const Case& c : cases) EXPECT_EQ(IniStore::formatNumber(c.value), c.text) << c.value;
}

TEST(IniStore, DamagedFileReadsWhatItCanAndZeroForTheRest) {
    TempDir dir;
    std::string huge(100000, 'k');
    // One bad line must not cost the others. "[broken" opens no section, so `lose` still belongs
    // to GLOBALES; 1e999 overflows a double and reads 0; the last line counts although no newline
    // ends it.
    dir.write("save.ini",
              "garbage line\n[GLOBALES]\nlevel=12\nlevel=13\nok=abc\nno=1e999\n" + huge +
                  "=1\nup=  4 \n[broken\nlose=2\n\x01\x02\xff=9\n[Datos]\nobjetos=1,2:3");
    IniStore store(dir.path());
    store.open("save.ini");
    EXPECT_EQ(store.readReal("GLOBALES", "level", 0), 13);  // the later duplicate wins
    EXPECT_EQ(store.readReal("GLOBALES", "ok", 0), 0);
    EXPECT_EQ(store.readReal("GLOBALES", "no", 0), 0);
    EXPECT_EQ(store.readReal("GLOBALES", "up", 0), 4);
    EXPECT_EQ(store.readReal("GLOBALES", "lose", 0), 2);
    // A key of 100000 characters is dropped, and reading goes on after it.
    EXPECT_FALSE(store.keyExists("GLOBALES", huge));
    EXPECT_EQ(store.readString("Datos", "objetos", ""), "1,2:3");
}

TEST(IniStore, SeedFileStandsInUntilTheFirstWrite) {
    TempDir dir;
    dir.write("seed.ini", "[GLOBALES]\nlevel=1\nsonido=1\n");
    IniStore store(dir.path(), dir.path() + "/seed.ini");
    store.open("save.ini");
    EXPECT_EQ(store.readReal("GLOBALES", "sonido", 0), 1);
    // The seed's values are already in memory, so this write changes one key and close() saves
    // them all.
    store.writeReal("GLOBALES", "sonido", 0);
    store.close();
    EXPECT_TRUE(store.fileExists("save.ini"));
    store.open("save.ini");
    // The default 9 is in neither file, so a missing key could not pass for a saved value.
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
        // Going past the size limit raises SIGXFSZ, which would kill the child. Ignored, it lets
        // the write fail with an error that the function can report. The limit is set in the child
        // alone, so the parent can still write.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        std::string big = "[GLOBALES]\nlevel=6\n" + std::string(64 * 1024, 'x') + "=1\n";
        // _exit ends the child at once, without running the rest of the tests or the clean-up of
        // the folder it shares with the parent. Status 3 stands for a write reported as failed.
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
    // A whole file is in place before the first kill, so even a child stopped before its first
    // write leaves something complete to read.
    ASSERT_TRUE(IniStore::writeFileAtomically(dir.path() + "/save.ini", full));
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each write has the same content, so whichever one finished last, the file must equal
            // `full`.
            for (;;) IniStore::writeFileAtomically(dir.path() + "/save.ini", full);
        }
        // The waits run from 2 to 14 milliseconds, so the kill lands at different points of the
        // write loop.
        usleep(2000 + round * 3000);
        kill(child, SIGKILL);
        // Waiting for the child makes sure that no writer is still running when the file is read.
        waitpid(child, nullptr, 0);
        EXPECT_EQ(dir.read("save.ini"), full) << "round " << round;
    }
}

// An existing file that cannot be read is never replaced, and the store says so once.
TEST(IniStore, UnreadableFileIsKeptAndNeverOverwritten) {
    struct Case {
        const char* what;
        void (*make)(const TempDir&);
    } cases[] = {
        {"a read error (a folder stands in its place)",
         [](const TempDir& d) { fs::create_directory(d.file("save.ini")); }},
        {"larger than the reader's cap", [](const TempDir& d) {
             d.write("save.ini", "[GLOBALES]\nmarcador=176464\n");
             // One byte beyond the cap is enough to be refused. Growing the file this way takes
             // its size past the limit without writing the data.
             fs::resize_file(d.file("save.ini"), IniStore::kMaxFileBytes + 1);  // sparse
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("seed.ini", "[GLOBALES]\nlevel=1\n");
        c.make(dir);
        const bool folder = fs::is_directory(dir.file("save.ini"));
        const std::string before = folder ? "" : dir.read("save.ini");
        IniStore store(dir.path(), dir.file("seed.ini"));
        store.open("save.ini");
        EXPECT_EQ(store.readReal("GLOBALES", "level", 0), 1) << c.what << ": plays from the seed";
        EXPECT_TRUE(store.holding()) << c.what;
        EXPECT_EQ(store.takeNotice(), IniStore::Notice::Unreadable) << c.what;
        EXPECT_EQ(store.takeNotice(), IniStore::Notice::None) << c.what << ": told once";
        store.writeReal("GLOBALES", "marcador", 0);
        // The write stays in memory because saving it would replace a file whose contents were
        // never seen.
        EXPECT_FALSE(store.close()) << c.what << ": a held write is not reported as done";
        store.open("save.ini");
        // Opening again fails to read the file again, and must not throw away what was written in
        // between; the default -1 would show that.
        EXPECT_EQ(store.readReal("GLOBALES", "marcador", -1), 0) << c.what << ": kept in memory";
        store.writeReal("GLOBALES", "level", 9);
        // The second close is held back too: the protection lasts for as long as the file is
        // unreadable.
        store.close();
        EXPECT_EQ(fs::is_directory(dir.file("save.ini")), folder) << c.what;
        if (!folder) {
            // Compared inside EXPECT_TRUE so that a failure does not print the whole oversized
            // file.
            EXPECT_TRUE(dir.read("save.ini") == before) << c.what << ": byte for byte";
        }
    }
}

TEST(IniStore, FailedReadAfterAGoodOneWritesWhatTheFileHeld) {
    TempDir dir;
    dir.write("save.ini", "[GLOBALES]\nmarcador=176464\nup=236\n");
    IniStore store(dir.path());
    store.open("save.ini");
    // This round trip gives the store a good copy of the contents, which the later failed read
    // falls back on.
    store.close();
    fs::remove(dir.file("save.ini"));
    fs::create_directory(dir.file("save.ini"));  // the next read fails
    store.open("save.ini");
    // The folder goes before close(), so the path is free again and the write can succeed. Had the
    // failed read emptied the store, the file would hold only `ok`.
    fs::remove(dir.file("save.ini"));
    store.writeReal("GLOBALES", "ok", 1);
    ASSERT_TRUE(store.close());
    EXPECT_FALSE(store.holding());
    EXPECT_EQ(dir.read("save.ini"), "[GLOBALES]\nmarcador=176464\nup=236\nok=1\n");
}

TEST(IniStore, SaveFolderIsMadeOnTheFirstWrite) {
    TempDir dir;
    // Neither level of the path exists yet. Opening there is not an error, and both folders are
    // made when close() writes.
    IniStore store(dir.file("new/folder"));
    store.open("save.ini");
    store.writeReal("GLOBALES", "tuto", 0);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(dir.read("new/folder/save.ini"), "[GLOBALES]\ntuto=0\n");
    EXPECT_EQ(store.takeNotice(), IniStore::Notice::None);
}

TEST(IniStore, FailedWriteIsToldOnce) {
    TempDir dir;
    dir.write("file", "");
    IniStore store(dir.file("file"));  // a file where the folder should be
    // Each of the three closes returns false, but the player's notice is raised once, not once per
    // failure.
    for (int i = 0; i < 3; ++i) {
        store.open("save.ini");
        store.writeReal("GLOBALES", "tuto", 0);
        EXPECT_FALSE(store.close());
    }
    EXPECT_EQ(store.takeNotice(), IniStore::Notice::WriteFailed);
    EXPECT_EQ(store.takeNotice(), IniStore::Notice::None);
}

TEST(IniStore, LargeButReadableFileIsRead) {
    TempDir dir;
    std::string padding;
    // About 4 MB of comments, which is still within the reader's cap, so the store must not go
    // into holding.
    for (int i = 0; i < 100000; ++i) padding += "; a comment line that pads the file out\n";
    dir.write("save.ini", padding + "[GLOBALES]\nmarcador=176464\n");
    IniStore store(dir.path());
    store.open("save.ini");
    EXPECT_FALSE(store.holding());
    EXPECT_EQ(store.readReal("GLOBALES", "marcador", 0), 176464);
}

TEST(IniStore, HundredThousandSectionsReadInLinearTime) {
    TempDir dir;
    std::string text;
    // No time is asserted. A reader that searched all earlier sections for each new one would need
    // about five thousand million comparisons and make this test crawl.
    for (int i = 0; i < 100000; ++i) text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[GLOBALES]\nlevel=42\n";
    dir.write("save.ini", text);
    IniStore store(dir.path());
    store.open("save.ini");
    EXPECT_EQ(store.readReal("GLOBALES", "level", 0), 42);
    EXPECT_EQ(store.readReal("s99999", "k", 0), 99999);
}

TEST(IniStore, WriteThenReadIsTheIdentity) {
    // The reader trims spaces around a value, so the writer has to protect those at its ends, and
    // quotes that belong to the value must not be taken for that protection.
    const char* values[] = {"", " lead", "trail ", "\ttab\t", "\"quoted\"", "\"\"", "\"",
                            "a=b=c", "; not a comment", "[not a section]", "#hash", "\"half",
                            "  \"both\"  ", "utf-8 \xc3\xa9\xe3\x81\x82"};
    TempDir dir;
    IniStore store(dir.path());
    store.open("save.ini");
    int n = 0;
    for (const char* v : values) store.writeString("Datos", "k" + std::to_string(n++), v);
    ASSERT_TRUE(store.close());
    IniStore again(dir.path());
    again.open("save.ini");
    n = 0;
    for (const char* v : values) {
        // The default "?" tells a missing key from the empty value, which must also come back.
        EXPECT_EQ(again.readString("Datos", "k" + std::to_string(n++), "?"), v) << dir.read("save.ini");
    }
}

TEST(IniStore, NamesTheFileCannotHoldAreRefused) {
    // Each of these would read back as something else: outer spaces are trimmed, "a=b" splits at
    // the first "=", a leading bracket or comment mark changes the kind of line, and a newline
    // ends it.
    const char* keys[] = {"", " k", "k ", "a=b", "[k", ";k", "#k", "a\nb"};
    for (const char* k : keys) {
        IniData d;
        EXPECT_FALSE(d.set("GLOBALES", k, "1")) << k;
        // A refused set leaves nothing behind, not even an empty section header.
        EXPECT_EQ(d.serialize(), "") << k;
    }
    IniData d;
    EXPECT_FALSE(d.set(" GLOBALES", "k", "1"));
    EXPECT_FALSE(d.set("GLOBALES", "k", "two\nlines"));
}

TEST(IniStore, TwoWritersNeverTakeEachOthersTemporaryFile) {
    TempDir dir;
    int failures[2] = {0, 0};
    auto writer = [&](int who) {
        for (int i = 0; i < 120; ++i) {
            std::string text = "[GLOBALES]\nwho=" + std::to_string(who) + "\nn=" + std::to_string(i) + "\n";
            if (!IniStore::writeFileAtomically(dir.file("save.ini"), text)) ++failures[who];
        }
    };
    // After the fork each process has its own copy of `failures`, so the child's count can only
    // come back as its exit status, where at most 120 fits.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writer(1);
        _exit(failures[1]);
    }
    writer(0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(failures[0], 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes in the second instance";
    IniData last = IniData::parse(dir.read("save.ini"));
    // Either process may finish last, so only the presence of a complete entry is checked, not
    // whose it is.
    EXPECT_TRUE(last.has("GLOBALES", "n"));
    // Both writers must have renamed or removed all their temporary files.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "save.ini") << "left behind";
}

TEST(IniStore, TemporaryFilesOfDeadWritersAreClearedOnTheFirstOpen) {
    TempDir dir;
    pid_t dead = fork();
    if (dead == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process number and could look alive.
    waitpid(dead, nullptr, 0);
    // The process number in the name tells whose file it is: a dead writer's is removed on open,
    // while one of a running process, here the test itself, may still be in use and stays.
    const std::string stale = "save.ini.tmp-" + std::to_string(dead) + "-a1b2c3";
    const std::string live = "save.ini.tmp-" + std::to_string(getpid()) + "-a1b2c3";
    dir.write(stale, "[GLOBALES]\nhalf");
    dir.write(live, "[GLOBALES]\nbeing written");
    IniStore store(dir.path());
    store.open("save.ini");
    EXPECT_FALSE(fs::exists(dir.file(stale)));
    EXPECT_TRUE(fs::exists(dir.file(live)));
}

TEST(Grid, SerialFormRestoresSizeAndEveryCell) {
    Grid g(300, 8);
    g.set(0, 0, 1);
    g.set(299, 7, 3);
    g.set(150, 5, -2);
    // It starts without a size, so columns and rows have to come from the text.
    Grid back;
    ASSERT_TRUE(back.deserialize(g.serialize()));
    EXPECT_EQ(back.columns(), 300);
    EXPECT_EQ(back.rows(), 8);
    // Comparing the two texts covers all 2400 cells at once, the negative one included.
    EXPECT_EQ(back.serialize(), g.serialize());
    EXPECT_EQ(back.get(299, 7), 3);
    EXPECT_EQ(back.get(300, 0), 0);  // outside reads 0
}

TEST(Grid, MalformedTextLeavesTheTableUnchanged) {
    // The number of cells must match the size exactly: three or five cells for 2,2 fail, as do an
    // empty cell and a trailing comma. The huge size multiplies to far more than 32 bits can hold
    // and must be refused as well.
    const char* bad[] = {"", "0", "abc", "2,2:1,2,3", "2,2:1,2,3,4,5", "2,2:1,,3,4",
                         "2,2:1,2,3,4,", "-1,8:", "99999999,99999999:1", "2;2:1,2,3,4"};
    for (const char* text : bad) {
        Grid g(2, 2);
        g.set(1, 1, 7);
        EXPECT_FALSE(g.deserialize(text)) << text;
        // The 7 and the old size show that nothing is applied before the whole text has been
        // accepted.
        EXPECT_EQ(g.get(1, 1), 7) << text;
        EXPECT_EQ(g.columns(), 2) << text;
    }
}

}  // namespace
}  // namespace dt
