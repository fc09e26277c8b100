// Reading the image credits: the shipped table and damaged ones.
#include <gtest/gtest.h>

#include <sstream>

#include "levels/CreditsTable.h"
#include "support/TempDir.h"

namespace dt {
namespace {

std::string table(int skip = 0, const std::string& extra = "") {
    std::ostringstream s;
    for (int lvl = 1; lvl <= 300; ++lvl) {
        if (lvl != skip) s << lvl << "\thttps://site.example\tAuthor " << lvl << "\thttps://p/" << lvl << "\n";
    }
    return s.str() + extra;
}

TEST(CreditsTableLoad, ReadsTheShippedTable) {
    CreditsTable credits;
    std::string error;
    ASSERT_TRUE(credits.load(std::string(DT_SOURCE_ASSETS) + "/levels/credits.tsv", error)) << error;
    for (int lvl : {1, 150, 300}) {
        const Credit* c = credits.at(lvl);
        ASSERT_NE(c, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(c->site.rfind("http", 0), 0u) << lvl;
        EXPECT_FALSE(c->author.empty()) << lvl;
        EXPECT_EQ(c->url.rfind("http", 0), 0u) << lvl;
    }
    // Levels just outside 1 to 300 give null, so callers must check the pointer before using it.
    EXPECT_EQ(credits.at(0), nullptr);
    EXPECT_EQ(credits.at(301), nullptr);
}

TEST(CreditsTableLoad, KeepsTheTextsOfARow) {
    test::TempDir tmp;
    CreditsTable credits;
    std::string error;
    ASSERT_TRUE(credits.load(tmp.write("c.tsv", table()), error)) << error;
    ASSERT_NE(credits.at(42), nullptr);
    EXPECT_EQ(credits.at(42)->site, "https://site.example");
    EXPECT_EQ(credits.at(42)->author, "Author 42");
    EXPECT_EQ(credits.at(42)->url, "https://p/42");
}

struct BadTable {
    const char* name;
    std::string text;
    std::string expected;
};
void PrintTo(const BadTable& c, std::ostream* os) { *os << c.name; }

class CreditsTableBadInput : public ::testing::TestWithParam<BadTable> {};

TEST_P(CreditsTableBadInput, FailsNamingTheProblem) {
    test::TempDir tmp;
    const std::string path = tmp.write("credits.tsv", GetParam().text);
    CreditsTable credits;
    std::string error;
    EXPECT_FALSE(credits.load(path, error));
    // The problem must follow the path directly, with nothing between them.
    EXPECT_NE(error.find(path + ": " + GetParam().expected), std::string::npos) << error;
    // Level 1's row is valid in every case, so null here shows that a failed load keeps none of
    // the rows it could read.
    EXPECT_EQ(credits.at(1), nullptr);
}

// "5x" must be refused as malformed; read as 5 it would be reported as given twice instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreditsTableBadInput,
    ::testing::Values(BadTable{"missing row", table(77), "level 77: missing"},
                      BadTable{"duplicate", table(0, "5\ta\tb\tc\n"), "level 5: given twice"},
                      BadTable{"three fields", table(0, "5\ta\tb\n"), "line 301: expected"},
                      BadTable{"bad level", table(0, "5x\ta\tb\tc\n"), "line 301: expected"},
                      BadTable{"empty author", table(0, "301\ta\t\tc\n"), "line 301: expected"}));

TEST(CreditsTableLoad, NamesAnUnreadableFile) {
    test::TempDir tmp;
    CreditsTable credits;
    std::string error;
    EXPECT_FALSE(credits.load(tmp.file("none.tsv"), error));
    EXPECT_EQ(error, tmp.file("none.tsv") + ": cannot be read");
}

}  // namespace
}  // namespace dt
