/*
 * Fills Settings from the bundled INI file and then, if there is one, from the file in the save
 * folder. Each file is applied over the values already held, its [common] section before that of
 * the system, so the last value found wins. A key found nowhere keeps its earlier value.
 */
#include "core/Settings.h"

#include <fstream>
#include <sstream>

#include "platform/IniStore.h"

namespace dt {
namespace {

// Leaves `out` unchanged when the file cannot be opened.
bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Applies the keys of one settings file: [common] first, then the section of the system.
void apply(const IniData& ini, const std::string& osSection, Settings& s) {
    auto str = [&](const char* key, std::string& field) {
        for (const std::string& sec : {std::string("common"), osSection}) {
            if (const std::string* v = ini.get(sec, key)) field = *v;
        }
    };
    // The sections are merged as text before parsing, so a system value that is not a number does
    // not fall back to the [common] one: the field keeps what it held before this file. Accepted
    // values run from 0 to below 1000000 and lose their fraction, 90.7 giving 90.
    auto num = [&](const char* key, int& field) {
        std::string text;
        str(key, text);
        double v = 0;
        if (!text.empty() && IniStore::parseNumber(text, v) && v >= 0 && v < 1e6) {
            field = static_cast<int>(v);
        }
    };
    str("gamename", s.gamename);
    str("gurl", s.gurl);
    str("irul", s.irul);
    str("ganalytics", s.ganalytics);
    str("analyticsEndpoint", s.analyticsEndpoint);
    str("gbanner", s.gbanner);
    str("ginter", s.ginter);
    str("aid", s.aid);
    str("ainter", s.ainter);
    str("av4vc", s.av4vc);
    str("promoServer", s.promoServer);
    num("showinter", s.showinter);
    num("trueinter", s.trueinter);
    num("houseAds", s.houseAds);
}

}  // namespace

bool Settings::load(const std::string& assetDir, const std::string& saveDir, OsType os,
                    std::string& error) {
    // Every system other than iOS uses the android section.
    const std::string section = os == OsType::Ios ? "ios" : "android";
    const std::string bundled = assetDir + "/settings.ini";
    std::string text;
    if (!readText(bundled, text)) {
        error = bundled + ": cannot be read";
        return false;
    }
    apply(IniData::parse(text), section, *this);
    // An empty saveDir is skipped, as the path would otherwise point at the root folder. A missing
    // override is not an error.
    if (!saveDir.empty() && readText(saveDir + "/settings.ini", text)) {
        apply(IniData::parse(text), section, *this);
    }
    return true;
}

}  // namespace dt
