// libFuzzer target for the level catalogue's reader: any text either fails with a message
// naming the file and the line, or gives 1,500 points inside their copies.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/LevelCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    static dt::LevelCatalogue catalogue;  // 36 KB: kept off the stack
    std::string error;
    if (!catalogue.parse(text, "catalogue.txt", error)) {
        if (error.compare(0, 15, "catalogue.txt: ") != 0) __builtin_trap();
        return 0;
    }
    for (int lvl = 1; lvl <= dt::LevelCatalogue::kLevels; ++lvl) {
        for (int d = 1; d <= dt::LevelCatalogue::kDifferences; ++d) {
            const dt::Difference& p = catalogue.at(lvl, d);
            if (!(p.x >= 7 && p.x <= 473.5 && p.y >= 13 && p.y <= 297)) __builtin_trap();
            if (!(p.lowerPointY() >= 317 && p.lowerPointY() <= 601)) __builtin_trap();
        }
    }
    return 0;
}
