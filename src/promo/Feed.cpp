/*
 * Reads a promotion document by plain text search, tracks which entries still wait for a picture,
 * and prepares feed text for drawing. parse fills the list and stores a download handle in each
 * entry; pictureArrived uses that handle to find the entry and recognises this game by its name.
 * organise then takes this game out, and a picture recognised after that step is taken out on
 * arrival.
 */
#include "promo/Feed.h"

#include <algorithm>
#include <cstdint>

namespace dt {
namespace {

// `split` of the text that begins at `from`.
std::string splitFrom(const std::string& text, size_t from, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    size_t p = text.find(open, from);
    size_t q = text.find(close, from);
    if (p == std::string::npos || q == std::string::npos) return "";
    size_t s = p + open.size();
    // Covers a closing tag that stands before the opening one as well as an empty element. For
    // "<a>x</a>", s is 3 and q is 4, which gives "x".
    if (q <= s) return "";
    return text.substr(s, q - s);
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

std::string split(const std::string& text, const std::string& tag) {
    return splitFrom(text, 0, tag);
}

bool FeedList::parse(const std::string& body, const PictureRequest& request) {
    const std::string envelope = split(body, "moreGames");
    const size_t opens = countOf(envelope, "<game>");
    // A body without the envelope counts 0 and 0, so it passes and gives an empty list.
    if (opens != countOf(envelope, "</game>")) return false;
    gameCount = static_cast<int>(std::min<size_t>(opens, kMaxEntries));
    entries.assign(gameCount, FeedEntry{});
    size_t rest = 0;  // the remaining text starts here
    for (int i = 0; i < gameCount; ++i) {
        FeedEntry& e = entries[i];
        e.feedIndex = i;
        e.gameName = splitFrom(envelope, rest, "gameName");
        e.gameDescription = splitFrom(envelope, rest, "gameDescription");
        e.imageAddress = splitFrom(envelope, rest, "gameImage");
        e.imageReference = request ? request(e.imageAddress) : 0;
        e.gameURL = splitFrom(envelope, rest, "gameURL");
        e.gamePrice = splitFrom(envelope, rest, "gamePrice");
        size_t end = envelope.find("</game>", rest);
        // Starting one character into the closing tag keeps the next search from finding the same
        // tag again.
        rest = end == std::string::npos ? envelope.size() : end + 1;
    }
    return true;
}

int FeedList::pictureArrived(int handle, const std::string& pictureName, int width, int height) {
    // An entry that waits for nothing holds 0, so a handle of 0 must not be allowed to match one.
    if (handle <= 0) return -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        FeedEntry& e = entries[i];
        if (e.imageReference != handle) continue;
        e.imageReference = 0;  // answered: a repeated result changes nothing
        e.gameImage = pictureName;
        e.imageWidth = width;
        e.imageHeight = height;
        // Compares the place in the document, because the index i shifts once entries have been
        // erased.
        if (e.feedIndex == gameCount - 1) loaded = 1;
        if (e.gameName == THISGAME) {
            e.thisGame = true;
            doRemove = 1;
            remove = e.feedIndex;
            if (organized) {  // recognised late: taken out at once
                entries.erase(entries.begin() + static_cast<long>(i));
                ++sub;
                // The entry is gone, so there is no index to give back; the entries after it have
                // moved up by one.
                return -1;
            }
        }
        return static_cast<int>(i);
    }
    return -1;
}

void FeedList::organise() {
    if (!loaded || organized) return;
    const size_t before = entries.size();
    // An entry whose picture is still on its way is not marked yet; pictureArrived removes it
    // later if it proves to be this game.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const FeedEntry& e) { return e.thisGame; }),
                  entries.end());
    sub += static_cast<int>(before - entries.size());
    organized = 1;
}

std::string displayText(const std::string& text, size_t maxChars) {
    // The game's faces have no U+FFFD, so a broken byte is drawn as a question mark.
    static const std::string kReplacement = "?";
    std::string out;
    // A UTF-8 character takes at most four bytes, so a long text cut short does not reserve its
    // full length.
    out.reserve(std::min(text.size(), maxChars * 4));
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        // Checked only while text remains, so a text of exactly maxChars gets no ellipsis: with a
        // limit of 3, "abc" stays whole and "abcd" becomes "abc…".
        if (chars == maxChars) {
            out += "\xE2\x80\xA6";
            break;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length; 0 marks a byte that cannot begin a character, such as a
        // stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size();
        uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 =
            // 233, which is U+00E9.
            cp = cp << 6 | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters either.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF decodes to 0x2F, below the 0x80 minimum for two bytes, and is refused.
        if (ok && (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
        if (ok && len == 1 && c < 0x20 && c != '\n') {  // tabs and controls draw as spaces
            out += ' ';
            ++i;
        } else if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += kReplacement;
            // Skips one byte only, so a well-formed character right after a broken byte is still
            // read.
            ++i;
        }
        ++chars;
    }
    return out;
}

}  // namespace dt
