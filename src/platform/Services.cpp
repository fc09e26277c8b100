// The check that keeps the game from handing arbitrary addresses to the system.
#include "platform/Services.h"

namespace dt {
namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A host name or address, optionally with a port: letters, digits, dots and dashes.
bool validHost(const std::string& authority) {
    std::string host = authority;
    size_t colon = authority.find(':');
    if (colon != std::string::npos) {
        host = authority.substr(0, colon);
        std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (c < '0' || c > '9') return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool isSafeLink(const std::string& url) {
    if (url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;  // spaces, controls and raw non-ASCII
    for (const char* scheme : {"http://", "https://"}) {
        if (!startsWith(url, scheme)) continue;
        std::string rest = url.substr(std::string(scheme).size());
        return validHost(rest.substr(0, rest.find_first_of("/?#")));
    }
    for (const char* scheme : {"market://", "itms-apps://"}) {
        if (startsWith(url, scheme)) return url.size() > std::string(scheme).size();
    }
    return false;
}

}  // namespace dt
