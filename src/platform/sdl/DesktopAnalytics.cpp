// Analytics events over HTTP.
#include "platform/sdl/DesktopAnalytics.h"

#include "platform/sdl/CurlHttp.h"

namespace dt {

// Percent-encodes each byte outside the unreserved set: a space becomes "%20", and the UTF-8 bytes
// C3 A9 become "%C3%A9". Reading bytes as unsigned keeps both hex indexes within 0 to 15.
std::string DesktopAnalytics::escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string DesktopAnalytics::form(const std::string& trackingId, const std::string& name,
                                   const std::string& value) {
    // Escaping each part keeps an "&" or "=" inside a value from being read as a field separator.
    return "tid=" + escape(trackingId) + "&event=" + escape(name) + "&value=" + escape(value);
}

void DesktopAnalytics::event(const std::string& name, const std::string& value) {
    if (endpoint_.empty() || !http_) return;
    // The result is ignored, so a refused event is lost without notice.
    http_->post(endpoint_, form(trackingId_, name, value));
}

}  // namespace dt
