#pragma once
#include <optional>
#include <string>

#include "platform/Services.h"

namespace dt {

// The desktop's device facts: the Android branch unless told otherwise, the language of the
// system locale, a cheap network check (a default route on a real interface) and the display.
class DesktopDevice : public Device {
public:
    void overrideOs(OsType os) { os_ = os; }
    void overrideLanguage(const std::string& code) { language_ = code; }
    void overrideNetwork(bool connected) { network_ = connected; }

    OsType osType() const override { return os_; }
    std::string languageCode() const override;
    bool networkConnected() const override;
    int displayWidth() const override;
    int displayHeight() const override;
    void setPowerSaving(bool on) override;

    // Two lower-case letters from a locale name such as "es_ES.UTF-8"; "en" when there are none.
    static std::string languageOf(const std::string& locale);
    // True when a routing table (the text of /proc/net/route) has a default route that does not
    // go through the loopback interface.
    static bool hasDefaultRoute(const std::string& routeTable);

private:
    bool displaySize(int& w, int& h) const;

    OsType os_ = OsType::Android;
    std::optional<std::string> language_;
    std::optional<bool> network_;
};

}  // namespace dt
