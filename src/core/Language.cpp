/*
 * Maps a device's language code to an index, and an index to dialog button words. The code table
 * and the label table share one order, as do the message tables in SaveFile::troubleText, so a
 * language must hold the same position in all of them. languageIndex is lenient and falls back to
 * English, while unknownLanguageMessage wants an exact code: "ES" gives index 1 in the first but
 * is refused by the second.
 */
#include "core/Language.h"

#include <cctype>

namespace dt {

const char* const kLanguageCodes[kLanguageCount] = {"en", "es", "pt", "de", "ru",
                                                   "zh", "fr", "it", "ja"};

int languageIndex(const std::string& code) {
    const char* const* kCodes = kLanguageCodes;
    std::string c;
    // Only the first two characters count, so "pt-BR" becomes "pt" and gives 2.
    for (char ch : code.substr(0, 2)) c += static_cast<char>(std::tolower(ch));
    // Starts at 1 because English shares its index, 0, with the fallback.
    for (int i = 1; i < kLanguageCount; ++i) {
        if (c == kCodes[i]) return i;
    }
    return 0;
}

std::string unknownLanguageMessage(const std::string& code) {
    for (const char* known : kLanguageCodes) {
        if (code == known) return "";
    }
    std::string list;
    for (const char* known : kLanguageCodes) list += std::string(list.empty() ? "" : ", ") + known;
    return "unknown language '" + code + "'; the game speaks " + list +
           " (English, Spanish, Portuguese, German, Russian, Chinese, French, Italian, Japanese)";
}

}  // namespace dt

namespace dt {

const DialogLabels& dialogLabels(int idioma) {
    static const DialogLabels kLabels[kLanguageCount] = {
        {"Yes", "No", "OK"},   {"Sí", "No", "Aceptar"}, {"Sim", "Não", "OK"},
        {"Ja", "Nein", "OK"},  {"Да", "Нет", "ОК"},     {"是", "否", "确定"},
        {"Oui", "Non", "OK"},  {"Sì", "No", "OK"},      {"はい", "いいえ", "OK"},
    };
    return kLabels[idioma >= 0 && idioma < kLanguageCount ? idioma : 0];
}

}  // namespace dt
