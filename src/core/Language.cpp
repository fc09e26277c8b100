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
