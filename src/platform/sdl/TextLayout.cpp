// Line breaking and UTF-8 handling for drawn text.
#include "platform/sdl/TextLayout.h"

namespace dt {
namespace {

bool isAddressBreak(char32_t cp) {
    return cp == '/' || cp == '-' || cp == '?' || cp == '&' || cp == '=';
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::vector<char32_t> TextLayout::decode(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xc0) != 0x80) ok = false;
            else cp = (cp << 6) | (n & 0x3f);
        }
        if (!ok || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void TextLayout::append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

bool TextLayout::neverStartsLine(char32_t cp) {
    // Closing brackets and quotes, stops, commas, question and exclamation marks (fullwidth and
    // ASCII), the middle dot, the long-vowel and iteration marks and the small kana.
    static const std::u32string kSet =
        U")]},.:;!?\u00bb\u2019\u201d\u2026\u3001\u3002\u3005\u3009\u300b\u300d\u300f\u3011"
        U"\u3015\u3017\u3019\u301f\u303b\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
        U"\u3087\u308e\u3095\u3096\u309d\u309e\u30a1\u30a3\u30a5\u30a7\u30a9\u30c3\u30e3"
        U"\u30e5\u30e7\u30ee\u30f5\u30f6\u30fb\u30fc\u30fd\u30fe\uff01\uff09\uff0c\uff0e"
        U"\uff1a\uff1b\uff1f\uff3d\uff5d\uff60";
    return kSet.find(cp) != std::u32string::npos;
}

bool TextLayout::neverEndsLine(char32_t cp) {
    // Opening brackets and quotes.
    static const std::u32string kSet =
        U"([{\u00ab\u2018\u201c\u3008\u300a\u300c\u300e\u3010\u3014\u3016\u3018\u301d"
        U"\uff08\uff3b\uff5b\uff5f";
    return kSet.find(cp) != std::u32string::npos;
}

bool TextLayout::breaksAnywhere(char32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef) ||
           (cp >= 0x20000 && cp <= 0x2fa1f);
}

std::vector<std::string> TextLayout::lines(const std::string& text, double wrapWidth,
                                           const WidthFn& width) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth > 0) wrapParagraph(paragraph, wrapWidth, width, out);
        else out.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

void TextLayout::wrapParagraph(const std::string& paragraph, double wrapWidth,
                               const WidthFn& width, std::vector<std::string>& out) {
    // Pieces that may not be split: a word with the spaces after it, or one CJK character with
    // the closing marks that follow it and the opening marks before it, so that no line starts
    // with "。" or "？" and none ends with "「".
    std::vector<std::string> pieces;
    bool pieceHasSpace = false, pieceIsCjk = false;
    char32_t last = 0;
    for (char32_t cp : decode(paragraph)) {
        bool space = cp == ' ';
        bool cjk = breaksAnywhere(cp);
        bool glued = !pieceHasSpace && (neverStartsLine(cp) || neverEndsLine(last));
        bool fresh = pieces.empty() || (!space && !glued && (pieceHasSpace || pieceIsCjk || cjk));
        last = cp;
        if (fresh) {
            pieces.emplace_back();
            pieceHasSpace = false;
            pieceIsCjk = cjk;
        }
        if (space) pieceHasSpace = true;
        append(pieces.back(), cp);
    }
    std::string line;
    for (const std::string& piece : pieces) {
        if (width(trimRight(piece)) > wrapWidth) {
            // A word wider than a whole line (a web address) is broken between characters,
            // after its last "/", "-", "?", "&" or "=" that fits when there is one, so that an
            // address breaks between its parts ("…example.org/" above "photos/123").
            if (!trimRight(line).empty()) out.push_back(trimRight(line));
            line.clear();
            size_t lastBreak = 0;  // bytes of `line` up to its last break point
            char32_t prev = 0;
            for (char32_t cp : decode(piece)) {
                if (isAddressBreak(prev) && !isAddressBreak(cp)) lastBreak = line.size();
                prev = cp;
                std::string next = line;
                append(next, cp);
                if (!line.empty() && cp != ' ' && width(next) > wrapWidth) {
                    std::string rest = lastBreak > 0 ? line.substr(lastBreak) : std::string();
                    append(rest, cp);
                    const bool atBreak = lastBreak > 0 && width(rest) <= wrapWidth;
                    const size_t cut = atBreak ? lastBreak : line.size();
                    out.push_back(line.substr(0, cut));
                    line.erase(0, cut);
                    append(line, cp);
                    lastBreak = 0;
                } else {
                    line = next;
                }
            }
            continue;
        }
        std::string candidate = line + piece;
        if (!trimRight(line).empty() && width(trimRight(candidate)) > wrapWidth) {
            out.push_back(trimRight(line));
            line = piece;
        } else {
            line = candidate;
        }
    }
    out.push_back(trimRight(line));
}

}  // namespace dt
