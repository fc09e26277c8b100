#pragma once
#include <string>

namespace dt {

// The language index of a two-letter device language code: 0 English (and every code not in
// the game's table), 1 Spanish, 2 Portuguese, 3 German, 4 Russian, 5 Chinese, 6 French,
// 7 Italian, 8 Japanese.
int languageIndex(const std::string& code);

constexpr int kLanguageCount = 9;

// The two-letter codes of the nine languages, in index order.
extern const char* const kLanguageCodes[kLanguageCount];

// "" when `code` names one of the nine languages; otherwise the message that says so and lists
// the codes (for --lang).
std::string unknownLanguageMessage(const std::string& code);

}  // namespace dt

namespace dt {

// The words on a dialog's buttons in one language.
struct DialogLabels {
    const char* yes;
    const char* no;
    const char* ok;
};

// The dialog button words of a language index (English outside 0 to 8).
const DialogLabels& dialogLabels(int idioma);

}  // namespace dt
