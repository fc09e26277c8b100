// The program's options and its fixed-step pacing.
#include <gtest/gtest.h>

#include "platform/sdl/CommandLine.h"
#include "platform/sdl/FramePacer.h"

namespace dt {
namespace {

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
    EXPECT_FALSE(cl.language);
    EXPECT_FALSE(cl.os);
    EXPECT_FALSE(cl.network);
    EXPECT_FALSE(cl.seed);
}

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

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBad,
    ::testing::Values(BadArgs{{"--lang", "EN"}, "--lang"}, BadArgs{{"--lang", "eng"}, "--lang"},
                      BadArgs{{"--os", "linux"}, "--os"}, BadArgs{{"--network", "yes"}, "--network"},
                      BadArgs{{"--seed", "-1"}, "--seed"}, BadArgs{{"--seed", "12a"}, "--seed"},
                      BadArgs{{"--save-dir"}, "--save-dir needs a value"},
                      BadArgs{{"--bogus"}, "unknown option '--bogus'"},
                      BadArgs{{"--script", "s.txt"}, "need --headless"}));

constexpr int64_t kStep = FramePacer::kStepNs;

TEST(FramePacer, OneStepPerSixtiethAndNoMoreThanAFewToCatchUp) {
    FramePacer p(0, 4);
    EXPECT_EQ(p.due(0), 1);
    EXPECT_EQ(p.due(kStep / 2), 0);
    EXPECT_EQ(p.untilNext(kStep / 2), kStep - kStep / 2);
    EXPECT_EQ(p.due(kStep), 1);
    EXPECT_EQ(p.due(4 * kStep + 10), 3);  // steps 2, 3 and 4
    EXPECT_EQ(p.due(100 * kStep), 4);     // a long stall: a few steps, the rest dropped
    EXPECT_EQ(p.due(100 * kStep + 10), 0);
    EXPECT_EQ(p.due(101 * kStep), 1);
}

}  // namespace
}  // namespace dt
