// The desktop services: links, device facts and analytics forms.
#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/sdl/DesktopAnalytics.h"
#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/SdlLinks.h"

namespace dt {
namespace {

// Checks the desktop services on plain strings: which links pass, which language a locale gives,
// when a routing table counts as connected, and how analytics fields are encoded. SdlLinks is
// given a callback in place of the system's opener, so the test sees what would be opened and
// nothing is launched. The table-driven suites carry the edge cases, and the device test covers
// the setters that replace what the machine reports.
struct LinkCase {
    const char* url;
    bool safe;
};

class SafeLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SafeLink, OnlyWebPagesAndStoreLinks) {
    EXPECT_EQ(isSafeLink(GetParam().url), GetParam().safe) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeLink,
    ::testing::Values(LinkCase{"https://example.com/game?id=3", true},
                      LinkCase{"http://example.com", true},
                      LinkCase{"http://example.com:8080/x", true},
                      LinkCase{"market://details?id=com.example.game", true},
                      LinkCase{"itms-apps://itunes.apple.com/app/id123", true},
                      LinkCase{"https://", false}, LinkCase{"https:///path", false},
                      LinkCase{"http://user@evil.example", false},
                      LinkCase{"http://exa mple.com", false},
                      LinkCase{"https://example.com/\n", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"ftp://example.com", false}, LinkCase{"market://", false},
                      LinkCase{"-e https://example.com", false}, LinkCase{"", false},
                      LinkCase{"HTTPS://example.com", false},
                      LinkCase{"http://example.com:80a/", false}));

TEST(SdlLinks, HandsOnlySafeLinksToTheSystem) {
    std::vector<std::string> opened;
    // The callback keeps a reference to `opened`, so the vector is declared first and outlives
    // `links`.
    SdlLinks links([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    links.open("https://example.com/a");
    links.open("file:///etc/passwd");
    links.open("market://details?id=x");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a", "market://details?id=x"}));
}

struct LocaleCase {
    const char* locale;
    const char* code;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, TwoLowerCaseLetters) {
    EXPECT_EQ(DesktopDevice::languageOf(GetParam().locale), GetParam().code);
}

// Two letters alone are not enough: "POSIX" starts with two and still gives "en", as do a single
// letter, an empty locale and "1a".
INSTANTIATE_TEST_SUITE_P(Cases, LocaleLanguage,
                         ::testing::Values(LocaleCase{"es_ES.UTF-8", "es"}, LocaleCase{"ru", "ru"},
                                           LocaleCase{"ZH-cn", "zh"}, LocaleCase{"C", "en"},
                                           LocaleCase{"POSIX", "en"}, LocaleCase{"", "en"},
                                           LocaleCase{"1a", "en"}, LocaleCase{"ja_JP", "ja"}));

TEST(DesktopDevice, DefaultRouteMeansConnected) {
    const std::string head =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A row counts when its destination is all zeros and the lowest flag bit, meaning up, is set:
    // 0003 has it, 0002 below does not.
    EXPECT_TRUE(DesktopDevice::hasDefaultRoute(
        head + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"));
    EXPECT_FALSE(DesktopDevice::hasDefaultRoute(
        head + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"));
    // The loopback row has a zero destination and the up bit, yet it does not count as a
    // connection.
    EXPECT_FALSE(DesktopDevice::hasDefaultRoute(
        head + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"));
    EXPECT_FALSE(DesktopDevice::hasDefaultRoute(
        head + "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"));  // down
    EXPECT_FALSE(DesktopDevice::hasDefaultRoute(head));
}

TEST(DesktopDevice, OverridesWin) {
    DesktopDevice d;
    EXPECT_EQ(d.osType(), OsType::Android);
    d.overrideOs(OsType::Ios);
    // Language and network are read only after an override, so the result does not depend on the
    // machine running the test.
    d.overrideLanguage("de");
    d.overrideNetwork(false);
    EXPECT_EQ(d.osType(), OsType::Ios);
    EXPECT_EQ(d.languageCode(), "de");
    EXPECT_FALSE(d.networkConnected());
    d.overrideNetwork(true);
    EXPECT_TRUE(d.networkConnected());
}

TEST(DesktopAnalytics, FormEscapesEveryValue) {
    EXPECT_EQ(DesktopAnalytics::form("UA-1", "Exit", "12"), "tid=UA-1&event=Exit&value=12");
    // An unescaped "&" or "=" would split a value into extra fields. Escaping works on bytes, so
    // "é" becomes %C3%A9, and a space becomes %20, not "+".
    EXPECT_EQ(DesktopAnalytics::form("a&b", "x=y", "é ?"),
              "tid=a%26b&event=x%3Dy&value=%C3%A9%20%3F");
}

}  // namespace
}  // namespace dt
