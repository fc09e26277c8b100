// The program's options and its fixed-step pacing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/CommandLine.h"
#include "platform/sdl/FramePacer.h"
#include "support/TempDir.h"

namespace dt {
namespace {

// Three kinds of check live here. Argument lists are parsed in-process, the pacer is fed made-up
// times in nanoseconds and asked how many steps are due, and the built program is run through the
// shell on SDL's dummy drivers. The program runs keep their save folder, output and loader record
// in one temporary folder, and read them back only after the exit status has been checked.
TEST(CommandLine, ReadsEveryHeadlessOption) {
    CommandLine cl;
    std::string err;
    ASSERT_TRUE(CommandLine::parse({"--headless", "--save-dir", "/tmp/s", "--lang", "ru", "--os",
                                    "ios", "--network", "on", "--seed", "42", "--script", "a.txt",
                                    "--shots", "out", "--trace", "--assets", "/a"},
                                   cl, err))
        << err;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.saveDir, "/tmp/s");
    EXPECT_EQ(cl.language, "ru");
    EXPECT_EQ(cl.os, OsType::Ios);
    EXPECT_EQ(cl.network, true);
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.script, "a.txt");
    EXPECT_EQ(cl.shotsDir, "out");
    EXPECT_TRUE(cl.trace);
    EXPECT_EQ(cl.assetDir, "/a");
}

TEST(CommandLine, NothingGivenMeansTheWindowWithTheSystemsFacts) {
    CommandLine cl;
    std::string err;
    ASSERT_TRUE(CommandLine::parse({}, cl, err));
    EXPECT_FALSE(cl.headless);
    // These fields are tested for having been given at all, so the program can tell an option left
    // out from one set to some value.
    EXPECT_FALSE(cl.language);
    EXPECT_FALSE(cl.os);
    EXPECT_FALSE(cl.network);
    EXPECT_FALSE(cl.seed);
}

// inError is a piece of the expected message, not the whole of it.
struct BadArgs {
    std::vector<std::string> args;
    const char* inError;
};

class CommandLineBad : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineBad, RefusedWithTheOptionNamed) {
    CommandLine cl;
    std::string err;
    EXPECT_FALSE(CommandLine::parse(GetParam().args, cl, err));
    EXPECT_NE(err.find(GetParam().inError), std::string::npos) << err;
}

// The list covers wrong values, a missing value, an unknown name and a bad combination: --script
// is a good option in itself but is refused when --headless is not beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBad,
    ::testing::Values(BadArgs{{"--lang", "EN"}, "--lang"}, BadArgs{{"--lang", "eng"}, "--lang"},
                      BadArgs{{"--os", "linux"}, "--os"}, BadArgs{{"--network", "yes"}, "--network"},
                      BadArgs{{"--seed", "-1"}, "--seed"}, BadArgs{{"--seed", "12a"}, "--seed"},
                      BadArgs{{"--save-dir"}, "--save-dir needs a value"},
                      BadArgs{{"--bogus"}, "unknown option '--bogus'"},
                      BadArgs{{"--script", "s.txt"}, "need --headless"}));

constexpr int64_t kStep = FramePacer::kStepNs;

// The pacer remembers what it has handed out, so these calls depend on their order. It starts at
// time 0 with at most 4 steps a call, and the first step is due at once.
TEST(FramePacer, OneStepPerSixtiethAndNoMoreThanAFewToCatchUp) {
    FramePacer p(0, 4);
    EXPECT_EQ(p.due(0), 1);
    EXPECT_EQ(p.due(kStep / 2), 0);
    // Written as a difference so that it also holds for an odd kStep, where the halves are
    // unequal.
    EXPECT_EQ(p.untilNext(kStep / 2), kStep - kStep / 2);
    EXPECT_EQ(p.due(kStep), 1);
    EXPECT_EQ(p.due(4 * kStep + 10), 3);  // steps 2, 3 and 4
    // Steps 5 to 100 are due, which is 96: 4 are handed out and 92 forgotten. The next call, 10 ns
    // later, gets none of them, and step 101 still comes at its own multiple of kStep.
    EXPECT_EQ(p.due(100 * kStep), 4);     // a long stall: a few steps, the rest dropped
    EXPECT_EQ(p.due(100 * kStep + 10), 0);
    EXPECT_EQ(p.due(101 * kStep), 1);
}

// The window's quick exit after the last frame (a new game, the tutorial still to come) ends
// well and hands over what it printed.
TEST(ProgramExit, TheWindowEndsWithWhatItPrintedWrittenOut) {
    test::TempDir dir;
    // The variables are set in front of the command, so they reach the program and not this test
    // process.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DT_REPORT_STARTUP=exit " +
                            std::string(DT_BINARY) + " --save-dir " + dir.path() + " >" +
                            dir.file("out") + " 2>" + dir.file("err");
    // std::system returns a wait status, not an exit code: WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("err");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("err");
    const std::string out = dir.read("out");
    EXPECT_NE(out.find("startup first-frame-ms "), std::string::npos) << out;
    EXPECT_NE(out.find("last-frame-ns "), std::string::npos) << out;
    // Output to a file is buffered in blocks, and an exit that skips the flush would lose its
    // tail; the closing newline shows that the last line arrived.
    EXPECT_EQ(out.back(), '\n') << out;
}

// The first frame in a window is a picture: it waits neither for the text libraries (SDL_ttf,
// FreeType, HarfBuzz) nor for SDL_image and its decoders, which are opened with the first text
// and the first PNG or JPEG. The loader's own record of what it opened says so.
TEST(ProgramLaunch, TheFirstFrameOpensNeitherTheTextNorThePictureLibraries) {
    test::TempDir dir;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DT_REPORT_STARTUP=exit "
                            "LD_DEBUG=files LD_DEBUG_OUTPUT=" + dir.file("loader") + " " +
                            std::string(DT_BINARY) + " --save-dir " + dir.path() + " >" +
                            dir.file("out") + " 2>" + dir.file("err");
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << dir.read("err");
    ASSERT_EQ(WEXITSTATUS(status), 0) << dir.read("err");
    ASSERT_NE(dir.read("out").find("startup first-frame-ms "), std::string::npos);
    std::string loaded;
    // The loader adds the process number to the name it is given, so the record is found by its
    // prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("loader", 0) == 0)
            loaded += dir.read(entry.path().filename().string());
    // Without this check a missing record would let every search below succeed for want of text.
    ASSERT_NE(loaded.find("file=libSDL2-2.0.so.0"), std::string::npos) << "no loader record";
    for (const char* lib : {"libSDL2_ttf", "libfreetype", "libharfbuzz", "libSDL2_image",
                            "libpng16", "libjpeg", "libtiff", "libwebp"})
        EXPECT_EQ(loaded.find(std::string("file=") + lib), std::string::npos) << lib;
}

}  // namespace
}  // namespace dt
