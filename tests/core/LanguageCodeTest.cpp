// --lang: the nine codes are taken, anything else is refused with the list of codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Language.h"
#include "support/TempDir.h"

namespace dt {
namespace {

// Matching is by exact case: "EN" is refused. The message quotes the refused code, so even an
// empty one shows up, as ''.
TEST(LanguageCode, NineCodesAreKnownAndOthersListThem) {
    for (const char* code : kLanguageCodes) EXPECT_EQ(unknownLanguageMessage(code), "") << code;
    for (const char* code : {"xx", "uk", "EN", ""}) {
        std::string m = unknownLanguageMessage(code);
        EXPECT_NE(m.find("'" + std::string(code) + "'"), std::string::npos) << m;
        EXPECT_NE(m.find("en, es, pt, de, ru, zh, fr, it, ja"), std::string::npos) << m;
    }
}

TEST(LanguageCode, TheProgramRefusesAnUnknownCodeOnStderr) {
    test::TempDir dir;
    // The space before 2> matters: the shell would otherwise read "xx2" as the code and redirect
    // stdout instead of stderr.
    const std::string cmd = std::string(DT_BINARY) + " --headless --save-dir " + dir.path() +
                            " --lang xx 2>" + dir.file("err") + " >" + dir.file("out");
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so a normal exit must be established
    // before WEXITSTATUS means anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string err = dir.read("err");
    EXPECT_NE(err.find("unknown language 'xx'"), std::string::npos) << err;
    EXPECT_NE(err.find("ru, zh, fr, it, ja"), std::string::npos) << err;
    EXPECT_EQ(dir.read("out"), "");
}

}  // namespace
}  // namespace dt
