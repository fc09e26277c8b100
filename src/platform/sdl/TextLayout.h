#pragma once
#include <functional>
#include <string>
#include <vector>

namespace dt {

// Line breaking for drawn text: hard breaks at '\n', soft breaks at spaces and between any two
// CJK characters (never before a closing mark nor after an opening one), so that no line is
// wider than the wrap width; a word wider than a whole line breaks between its characters.
class TextLayout {
public:
    using WidthFn = std::function<double(const std::string&)>;

    // The lines of `text`; wrapWidth <= 0 breaks only at '\n'.
    static std::vector<std::string> lines(const std::string& text, double wrapWidth,
                                          const WidthFn& width);

    // Decodes UTF-8; a malformed byte reads as U+FFFD.
    static std::vector<char32_t> decode(const std::string& text);
    static void append(std::string& out, char32_t cp);
    // Han, kana, fullwidth forms and Hangul: text that breaks between any two characters.
    static bool breaksAnywhere(char32_t cp);
    // Marks that stay with the character before them (a closing bracket, "。", "？", a small
    // kana) and marks that stay with the one after them (an opening bracket).
    static bool neverStartsLine(char32_t cp);
    static bool neverEndsLine(char32_t cp);

private:
    static void wrapParagraph(const std::string& paragraph, double wrapWidth, const WidthFn& width,
                              std::vector<std::string>& out);
};

}  // namespace dt
