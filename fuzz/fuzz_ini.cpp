// libFuzzer target for the save file's parsers: the INI reader and writer, numbers and the
// grid's serial form. Each parse must survive, and each write must read back unchanged.
// Build with -DDT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ (see the README).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Grid.h"
#include "platform/IniStore.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Reading, writing what was read and reading again gives the same sections, keys and values.
void readWriteRead(const std::string& text) {
    dt::IniData first = dt::IniData::parse(text);
    check(dt::IniData::parse(first.serialize()) == first);
}

// The input as section, key and value fields split at 0x01: whatever set() accepts reads back.
void writeThenRead(const std::string& text) {
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t at; (at = text.find('\x01', start)) != std::string::npos; start = at + 1) {
        f.push_back(text.substr(start, at - start));
    }
    f.push_back(text.substr(start));
    dt::IniData written;
    for (size_t i = 0; i + 2 < f.size(); i += 3) {
        const bool accepted = written.set(f[i], f[i + 1], f[i + 2]);
        check(accepted == (dt::IniData::validSection(f[i]) && dt::IniData::validKey(f[i + 1]) &&
                           dt::IniData::validValue(f[i + 2])));
        if (accepted) check(*written.get(f[i], f[i + 1]) == f[i + 2]);
    }
    dt::IniData read = dt::IniData::parse(written.serialize());
    check(read == written);
}

void numbers(const std::string& text) {
    double v = 0;
    if (dt::IniStore::parseNumber(text, v)) check(std::isfinite(v));
    if (text.size() >= sizeof(double)) {
        double d;
        std::memcpy(&d, text.data(), sizeof d);
        double back = 0;
        if (std::isfinite(d) && d != 0) {
            check(dt::IniStore::parseNumber(dt::IniStore::formatNumber(d), back) && back == d);
        }
    }
}

void grid(const std::string& text) {
    dt::Grid g(300, 8);
    if (g.deserialize(text)) {
        dt::Grid copy;
        check(copy.deserialize(g.serialize()) && copy.serialize() == g.serialize());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    readWriteRead(text);
    writeThenRead(text);
    numbers(text);
    grid(text);
    return 0;
}
