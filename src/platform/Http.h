#pragma once
#include <string>

namespace dt {

// The answer to one request, delivered on the game thread between frames.
struct HttpResult {
    int handle = 0;
    bool ok = false;     // true: a 2xx answer whose body was read whole
    int status = 0;      // HTTP status, 0 when no answer came
    std::string body;    // the body (a picture download: the decoded picture's runtime name)
    std::string url;
};

// Asynchronous HTTP GET and picture download; answers come back through Engine as HttpResult.
class Http {
public:
    virtual ~Http() = default;
    // Starts a GET; returns its handle (> 0), or 0 when the address is refused.
    virtual int get(const std::string& url) = 0;
    // Starts a picture download; the answer carries the picture as raw bytes in body.
    virtual int getPicture(const std::string& url) = 0;
    // Moves finished answers out; called by the frame loop between frames.
    virtual bool poll(HttpResult& out) = 0;
};

}  // namespace dt
