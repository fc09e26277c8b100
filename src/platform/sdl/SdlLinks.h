#pragma once
#include <functional>
#include <string>

#include "platform/Services.h"

namespace dt {

// Opens http(s) pages and store links with the system's handler (SDL_OpenURL, never a shell);
// any other address is refused and reported on stderr.
class SdlLinks : public Links {
public:
    using Opener = std::function<bool(const std::string&)>;

    SdlLinks();
    // With another opener (tests).
    explicit SdlLinks(Opener opener) : opener_(std::move(opener)) {}

    void open(const std::string& url) override;

private:
    Opener opener_;
};

}  // namespace dt
