// Reading the level catalogue: a sound file loads, and each kind of damage is named.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "levels/LevelCatalogue.h"
#include "support/TempDir.h"

namespace dt {
namespace {

// A complete, valid catalogue, each line passed through `edit` (which may drop it by
// returning an empty string), with `extra` appended.
std::string catalogue(const std::function<std::string(int, int, const std::string&)>& edit,
                      const std::string& extra = "") {
    std::ostringstream s;
    s << "# level difference x y [lowerY]\n";
    for (int lvl = 1; lvl <= 300; ++lvl) {
        for (int d = 1; d <= 5; ++d) {
            std::ostringstream line;
            line << lvl << ' ' << d << ' ' << 40 + 80 * d << ' ' << 20 + 40 * d;
            // The one entry with a lower y of its own; the others leave it to be derived from y.
            if (lvl == 201 && d == 1) line << " 582";
            std::string text = edit ? edit(lvl, d, line.str()) : line.str();
            // A dropped entry leaves no blank line, so the entries after it move up by one line.
            if (!text.empty()) s << text << '\n';
        }
    }
    s << extra;
    return s.str();
}

std::function<std::string(int, int, const std::string&)> replace(int lvl, int d,
                                                                 const std::string& with) {
    // Captures by value, because the returned function outlives this call and the string that
    // `with` refers to may be a temporary.
    return [=](int l, int dd, const std::string& line) {
        return l == lvl && dd == d ? with : line;
    };
}

TEST(LevelCatalogueLoad, ReadsAValidFile) {
    test::TempDir tmp;
    LevelCatalogue cat;
    std::string error;
    ASSERT_TRUE(cat.load(tmp.write("c.txt", catalogue(replace(7, 1, "7 1 225.5 226.5"))), error))
        << error;
    EXPECT_EQ(cat.at(7, 1).x, 225.5);
    EXPECT_EQ(cat.at(7, 1).y, 226.5);
    // No lower y is given in this row, so it is derived: 226.5 + 304 = 530.5.
    EXPECT_EQ(cat.at(7, 1).lowerPointY(), 530.5);
    // The given value wins over the derived one, which would be 60 + 304 = 364.
    EXPECT_EQ(cat.at(201, 1).lowerPointY(), 582);
    EXPECT_EQ(cat.at(300, 5).x, 440);
}

struct BadCase {
    const char* name;
    std::string text;
    std::string expected;  // part of the error message
};
// GoogleTest finds this by the argument's namespace, so it must stay beside the type. It prints
// the short name where a failure would otherwise show the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class LevelCatalogueBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelCatalogueBadInput, FailsNamingTheFileAndTheEntry) {
    test::TempDir tmp;
    const std::string path = tmp.write("catalogue.txt", GetParam().text);
    LevelCatalogue cat;
    std::string error;
    EXPECT_FALSE(cat.load(path, error));
    // The path and the entry are looked for separately, so a line number or other text may stand
    // between them.
    EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Apart from the empty file, each case spoils, drops or adds a single line of a valid catalogue,
// so the message can only come from that damage. "shared point" moves level 5 difference 2 to
// (120, 60), where difference 1 already lies. "duplicate" repeats level 12 difference 4 with a
// point other than its first, (360, 180), so the level and number alone make it a repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCatalogueBadInput,
    ::testing::Values(
        BadCase{"missing", catalogue(replace(17, 3, "")), "level 17 difference 3: missing"},
        BadCase{"outside", catalogue(replace(17, 3, "17 3 500 20")),
                "level 17 difference 3: point (500, 20) is outside the upper copy"},
        BadCase{"above", catalogue(replace(4, 2, "4 2 100 12")),
                "level 4 difference 2: point (100, 12) is outside the upper copy"},
        BadCase{"lower outside", catalogue(replace(9, 5, "9 5 100 100 602")),
                "level 9 difference 5: lower point (100, 602) is outside the lower copy"},
        BadCase{"malformed", catalogue(replace(3, 1, "3 1 abc 20")), "line 12: expected"},
        BadCase{"trailing text", catalogue(replace(3, 1, "3 1 120 60 400 x")),
                "line 12: unexpected 'x'"},
        // Each line parses whole: nothing is skipped for not starting with a number.
        BadCase{"not a number first", catalogue(nullptr, "x 1 100 100\n"), "line 1502: expected"},
        BadCase{"stray word", catalogue(nullptr, "garbage\n"), "line 1502: expected"},
        BadCase{"huge level", catalogue(nullptr, "99999999999 1 100 100\n"), "line 1502: expected"},
        BadCase{"word after y", catalogue(replace(3, 1, "3 1 120 60 xyz")), "line 12: expected"},
        BadCase{"nan lower y", catalogue(replace(3, 1, "3 1 120 60 nan")), "line 12: expected"},
        BadCase{"nan x", catalogue(replace(3, 1, "3 1 nan 60")), "line 12: expected"},
        BadCase{"glued text", catalogue(replace(3, 1, "3 1 120 60abc")), "line 12: expected"},
        BadCase{"fractional level", catalogue(replace(3, 1, "3.0 1 120 60")), "line 12: expected"},
        BadCase{"duplicate", catalogue(nullptr, "12 4 100 100\n"),
                "level 12 difference 4: given twice"},
        BadCase{"no such difference", catalogue(nullptr, "12 6 100 100\n"),
                "no level 12 difference 6"},
        BadCase{"shared point", catalogue(replace(5, 2, "5 2 120 60")),
                "level 5 difference 2: shares its point with difference 1"},
        BadCase{"empty", "", "level 1 difference 1: missing"}));

TEST(LevelCatalogueLoad, NamesAnUnreadableFile) {
    test::TempDir tmp;
    LevelCatalogue cat;
    std::string error;
    EXPECT_FALSE(cat.load(tmp.file("none.txt"), error));
    // Compared whole: with no line read, the message carries no line number.
    EXPECT_EQ(error, tmp.file("none.txt") + ": cannot be read");
}

}  // namespace
}  // namespace dt
