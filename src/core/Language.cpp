#include "core/Language.h"

#include <cctype>

namespace dt {

int languageIndex(const std::string& code) {
    static const char* const kCodes[kLanguageCount] = {"en", "es", "pt", "de", "ru",
                                                       "zh", "fr", "it", "ja"};
    std::string c;
    for (char ch : code.substr(0, 2)) c += static_cast<char>(std::tolower(ch));
    for (int i = 1; i < kLanguageCount; ++i) {
        if (c == kCodes[i]) return i;
    }
    return 0;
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
