#pragma once
#include <string>

#include "platform/Services.h"

namespace dt {

class CurlHttp;

// Usage events on the desktop: sent nowhere unless an endpoint is configured; with one, each
// event is POSTed as a form on the HTTP worker and its answer ignored.
class DesktopAnalytics : public Analytics {
public:
    DesktopAnalytics(CurlHttp* http, std::string endpoint) : http_(http), endpoint_(std::move(endpoint)) {}

    // The address events go to; empty sends nothing.
    void setEndpoint(const std::string& endpoint) { endpoint_ = endpoint; }
    void init(const std::string& trackingId, int flag) override { trackingId_ = trackingId; }
    void event(const std::string& name, const std::string& value) override;

    // The form body of one event.
    static std::string form(const std::string& trackingId, const std::string& name,
                            const std::string& value);
    static std::string escape(const std::string& text);

private:
    CurlHttp* http_;
    std::string endpoint_;
    std::string trackingId_;
};

}  // namespace dt
