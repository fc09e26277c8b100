// libFuzzer target for the save file's parsers: the INI reader, its numbers and the grid's
// serial form. Build with -DDT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Grid.h"
#include "platform/IniStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    dt::IniData ini = dt::IniData::parse(text);
    std::string again = ini.serialize();
    dt::IniData::parse(again);
    double v = 0;
    dt::IniStore::parseNumber(text, v);
    dt::Grid grid(300, 8);
    if (grid.deserialize(text)) {
        dt::Grid copy;
        if (!copy.deserialize(grid.serialize())) __builtin_trap();
    }
    return 0;
}
