// libFuzzer target for the image credits' reader: any text either fails with a message naming
// the file, or gives a row with three texts for each of the 300 levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/CreditsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    dt::CreditsTable table;
    std::string error;
    if (!table.parse(text, "credits.tsv", error)) {
        if (error.compare(0, 13, "credits.tsv: ") != 0) __builtin_trap();
        return 0;
    }
    for (int lvl = 1; lvl <= 300; ++lvl) {
        const dt::Credit* c = table.at(lvl);
        if (!c || c->site.empty() || c->author.empty() || c->url.empty()) __builtin_trap();
    }
    if (table.at(0) || table.at(301)) __builtin_trap();
    return 0;
}
