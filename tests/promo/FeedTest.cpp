// The feed's text routine, its parse, the picture step and the organising step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "promo/Feed.h"

namespace dt::test {
namespace {

// One row for split: the text to search, the bare tag name without brackets, and the content
// expected back.
struct SplitCase {
    const char* name;
    const char* text;
    const char* tag;
    const char* expected;
};
inline void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesTheFirstElementsContentOrNothing) {
    const SplitCase c = GetParam();
    EXPECT_EQ(split(c.text, c.tag), c.expected);
}

// The rows fix how split searches. It matches the whole tag with its closing bracket, so "ab" is
// passed over when looking for "a". It does not pair nested tags: in "<a>1<a>2</a>" the content
// runs from the first opening to the first closing, giving "1<a>2". A missing or misplaced tag
// gives an empty string, the same as an empty element, so callers cannot tell these apart.
INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(
        SplitCase{"Plain", "<a>x</a>", "a", "x"},
        SplitCase{"TextAround", "left <a>in side</a> right", "a", "in side"},
        SplitCase{"SpacesAndBreaksKept", "<a> x\n</a>", "a", " x\n"},
        SplitCase{"FirstOfTwo", "<a>one</a><a>two</a>", "a", "one"},
        SplitCase{"ClosingBeforeOpening", "</a>x<a>y", "a", ""},
        SplitCase{"ClosingTouchesOpening", "<a></a>", "a", ""},
        SplitCase{"NoOpening", "x</a>", "a", ""},
        SplitCase{"NoClosing", "<a>x", "a", ""},
        SplitCase{"NoTags", "nothing here", "a", ""},
        SplitCase{"CaseMatters", "<A>x</A>", "a", ""},
        SplitCase{"OtherTagWithSamePrefix", "<ab>x</ab><a>y</a>", "a", "y"},
        SplitCase{"ReferencesNotDecoded", "<a>&amp;</a>", "a", "&amp;"},
        SplitCase{"ClosingOfFirstCutsEarly", "<a>1<a>2</a>", "a", "1<a>2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A game with just a name, plus whatever raw elements the test passes in rest.
std::string game(const std::string& name, const std::string& rest = "") {
    return "<game><gameName>" + name + "</gameName>" + rest + "</game>";
}

// Puts the number i into each field, so a value read from the wrong game or the wrong field shows
// up in the comparison.
std::string fullGame(int i) {
    std::string n = std::to_string(i);
    return "<game><gameName>G" + n + "</gameName><gameDescription>D" + n +
           "</gameDescription><gameImage>http://h/" + n + ".png</gameImage><gameURL>https://h/" +
           n + "</gameURL><gamePrice>" + n + "</gamePrice></game>";
}

// Parses `body`, recording the picture addresses; handles are 1, 2, 3 ... in order.
struct Parsed {
    // The parse runs in the constructor body, when the address vector declared below is already
    // built, so the callback may push into it. The handle returned is the vector's new size: the
    // first picture gets 1, and 0 is never used.
    explicit Parsed(const std::string& body, const std::string& thisGame = "Double Take")
        : list(thisGame) {
        ok = list.parse(body, [this](const std::string& address) {
            addresses.push_back(address);
            return static_cast<int>(addresses.size());
        });
    }
    // Delivers the picture for a handle under a name made from it, so handle 3 arrives as "pic3".
    void arrive(int handle) { list.pictureArrived(handle, "pic" + std::to_string(handle), 64, 64); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const FeedEntry& e : list.entries) out.push_back(e.gameName);
        return out;
    }
    FeedList list;
    bool ok = false;
    std::vector<std::string> addresses;
};

// Entries count from 0 and handles from 1, so entry 1 holds handle 2. Parsing only requests
// pictures; loaded stays 0 until one arrives.
TEST(FeedParse, ReadsEveryFieldAndRequestsPicturesInEntryOrder) {
    Parsed p("<html><moreGames>" + fullGame(0) + fullGame(1) + fullGame(2) + "</moreGames>");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.list.gameCount, 3);
    EXPECT_EQ(p.addresses, (std::vector<std::string>{"http://h/0.png", "http://h/1.png", "http://h/2.png"}));
    const FeedEntry& e = p.list.entry(1);
    EXPECT_EQ(e.gameName, "G1");
    EXPECT_EQ(e.gameDescription, "D1");
    EXPECT_EQ(e.gameURL, "https://h/1");
    EXPECT_EQ(e.gamePrice, "1");
    EXPECT_EQ(e.imageReference, 2);
    EXPECT_EQ(p.list.loaded, 0);
}

// The search for an element does not stop at the end of its game. A has no description and takes
// "b" from B, while C has no later game to take one from and stays empty.
TEST(FeedParse, AMissingElementIsTakenFromTheNextGameThatHasIt) {
    Parsed p("<moreGames>" + game("A") + game("B", "<gameDescription>b</gameDescription>") +
             game("C") + "</moreGames>");
    ASSERT_EQ(p.list.gameCount, 3);
    EXPECT_EQ(p.list.entry(0).gameDescription, "b");
    EXPECT_EQ(p.list.entry(1).gameDescription, "b");
    EXPECT_EQ(p.list.entry(2).gameDescription, "");
}

// Here accepted is the parse result and games the number of entries read. The two are independent:
// a body without an envelope is accepted with 0 games.
struct RejectCase {
    const char* name;
    std::string body;
    bool accepted;
    int games;
};
inline void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class FeedDocument : public ::testing::TestWithParam<RejectCase> {};

// The number of requested pictures must equal the number of entries, so nothing is fetched for a
// game outside the envelope or beyond the cap.
TEST_P(FeedDocument, ReadsOnlyWhatTheEnvelopeHolds) {
    const RejectCase c = GetParam();
    Parsed p(c.body);
    EXPECT_EQ(p.ok, c.accepted);
    EXPECT_EQ(p.list.gameCount, c.games);
    EXPECT_EQ(static_cast<int>(p.addresses.size()), c.games);
}

// The one refused row has two opening game tags against one closing tag, and leaves no entries at
// all. An envelope that is missing or never closed is no error and just holds nothing. Of two
// envelopes the first alone counts, so A is read and B and C are not. Ten thousand games are
// accepted and cut to kMaxEntries.
INSTANTIATE_TEST_SUITE_P(
    Table, FeedDocument,
    ::testing::Values(
        RejectCase{"Empty", "", true, 0},
        RejectCase{"NoEnvelope", game("A") + game("B"), true, 0},
        RejectCase{"NoClosingEnvelope", "<moreGames>" + game("A"), true, 0},
        RejectCase{"TwoOpeningsOneClosing",
                   "<moreGames><game><gameName>A</gameName>" + game("B") + "</moreGames>", false, 0},
        RejectCase{"GamesOutsideAreNotRead",
                   game("Out") + "<moreGames>" + game("In") + "</moreGames>" + game("Out2"), true, 1},
        RejectCase{"SecondEnvelopeNotRead",
                   "<moreGames>" + game("A") + "</moreGames><moreGames>" + game("B") + game("C") +
                       "</moreGames>",
                   true, 1},
        RejectCase{"TenThousandGamesCapped",
                   "<moreGames>" + [] { std::string s; for (int i = 0; i < 10000; ++i) s += fullGame(i); return s; }() +
                       "</moreGames>",
                   true, FeedList::kMaxEntries}),
    [](const auto& info) { return std::string(info.param.name); });

// Handle 3 belongs to the last of three entries, and its arrival alone sets loaded. A handle that
// no entry asked for returns -1.
TEST(FeedPictures, TheLastEntrysPictureMakesTheListLoadedWhateverArrivedBefore) {
    Parsed p("<moreGames>" + fullGame(0) + fullGame(1) + fullGame(2) + "</moreGames>");
    p.arrive(3);
    EXPECT_EQ(p.list.loaded, 1);
    EXPECT_EQ(p.list.entry(0).gameImage, "");  // drawn without a picture until it comes
    EXPECT_EQ(p.list.entry(2).gameImage, "pic3");
    EXPECT_EQ(p.list.pictureArrived(99, "x", 1, 1), -1);
}

// THISGAME leaves the list whatever the order in which the pictures arrive, before or after
// the list is organised; the others keep their feed order.
TEST(FeedPictures, ThisGameIsLeftOutInEveryArrivalOrder) {
    const std::string body = "<moreGames>" + game("A", "<gameImage>a</gameImage>") +
                             game("Double Take", "<gameImage>d</gameImage>") +
                             game("B", "<gameImage>b</gameImage>") + "</moreGames>";
    // Starts sorted, because next_permutation stops after the last ordering; from here it visits
    // all 6 orders, which makes 12 runs with the two organising modes.
    std::vector<int> order = {1, 2, 3};
    do {
        for (bool organiseEarly : {false, true}) {
            // Parsed anew for each run, since organising removes an entry from the list.
            Parsed p(body);
            for (int handle : order) {
                p.arrive(handle);
                if (organiseEarly) p.list.organise();
            }
            // In the early mode this repeats an organise already done after the last picture. The
            // removal must not happen twice, so sub stays 1 and both A and B remain.
            p.list.organise();
            EXPECT_EQ(p.names(), (std::vector<std::string>{"A", "B"}))
                << order[0] << order[1] << order[2] << organiseEarly;
            EXPECT_EQ(p.list.sub, 1);
            EXPECT_EQ(p.list.doRemove, 1);
            EXPECT_EQ(p.list.remove, 1);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The name is compared exactly, without trimming: one leading space is enough to keep the entry in
// the list.
TEST(FeedPictures, ANameWithSpacesAroundIsNotThisGame) {
    Parsed p("<moreGames>" + game(" Double Take", "<gameImage>a</gameImage>") + "</moreGames>");
    p.arrive(1);
    p.list.organise();
    EXPECT_EQ(p.list.shown(), 1);
    EXPECT_EQ(p.list.doRemove, 0);
}

// The limit maxChars counts the characters kept, not bytes, and does not include the ellipsis
// added after a cut.
struct TextCase {
    const char* name;
    std::string text;
    size_t maxChars;
    std::string expected;
};
inline void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DisplayText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DisplayText, DrawsOnlyWellFormedCharacters) {
    const TextCase c = GetParam();
    EXPECT_EQ(displayText(c.text, c.maxChars), c.expected);
}

// Each byte that is not part of a well-formed character becomes its own question mark. A
// three-byte character cut after two bytes gives two, the overlong form gives two, and an encoded
// surrogate gives three. In LongCut, 10000 letters with a limit of 5 give five letters and then
// the ellipsis, which is the three bytes at the end of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayText,
    ::testing::Values(
        TextCase{"Ascii", "Chess", 40, "Chess"},
        TextCase{"MultiByteKept", "Échecs 象棋", 40, "Échecs 象棋"},
        TextCase{"StrayContinuation", "a\x80z", 40, "a?z"},
        TextCase{"CutSequence", "a\xE6\xA3", 40, "a??"},
        TextCase{"Overlong", "\xC0\xAF", 40, "??"},
        TextCase{"Surrogate", "\xED\xA0\x80", 40, "???"},
        TextCase{"TabIsSpace", "a\tb", 40, "a b"},
        TextCase{"LongCut", std::string(10000, 'x'), 5, "xxxxx\xE2\x80\xA6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dt::test
