// libFuzzer target for the promotion feed: the document parse, the picture step in any order
// of arrival, the organising step, and the text the screens draw of each entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "promo/Feed.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// True when `s` is well-formed UTF-8.
bool wellFormed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    dt::FeedList list("Double Take");
    int next = 0;
    if (!list.parse(body, [&](const std::string&) { return ++next; })) {
        check(list.entries.empty());
        return 0;
    }
    check(list.gameCount <= dt::FeedList::kMaxEntries && list.shown() == list.gameCount);
    // Pictures arrive in an order the input's first byte picks, some twice.
    const int step = size ? data[0] % 7 + 1 : 1;
    for (int i = 0; i < 2 * next; ++i) {
        int handle = (i * step) % (next + 1);
        int at = list.pictureArrived(handle, "pic" + std::to_string(handle), 10, 10);
        check(at >= -1 && at < list.shown());
        if (i == next) list.organise();
    }
    list.organise();
    check(list.shown() <= list.gameCount);
    for (int i = 0; i < list.shown(); ++i) {
        const dt::FeedEntry& e = list.entry(i);
        for (const std::string* text : {&e.gameName, &e.gameDescription, &e.gamePrice}) {
            check(wellFormed(dt::displayText(*text, 40)));
        }
    }
    return 0;
}
