#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Http.h"

namespace dt {

// Bounds on what one request may cost.
struct HttpLimits {
    long timeoutMs = 10000;                 // connect and whole transfer
    size_t maxDocument = 2u << 20;          // larger answers fail
    size_t maxPicture = 4u << 20;
    int maxPictureSide = 2048;              // decoded width and height
    long maxRedirects = 5;
};

// HTTP GET, picture download and fire-and-forget POST with libcurl on one worker thread;
// answers are queued and handed out by poll() on the game thread. Only http and https go out
// (redirects too); file:// reads bundled content, and only inside the asset folder.
class CurlHttp : public Http {
public:
    explicit CurlHttp(const std::string& assetDir, HttpLimits limits = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    int get(const std::string& url) override;
    int getPicture(const std::string& url) override;
    bool poll(HttpResult& out) override;

    // Sends a form POST to an http(s) address and forgets the answer; false when refused.
    bool post(const std::string& url, const std::string& formBody);

    // An http(s) address with a host, or a file:// address inside the asset folder (then
    // `filePath` is set to the resolved file).
    bool allowed(const std::string& url, std::string& filePath) const;

private:
    enum class Kind { Document, Picture, Post };
    struct Request {
        int handle = 0;
        Kind kind = Kind::Document;
        std::string url;
        std::string file;  // resolved path of a file:// address
        std::string body;  // of a POST
    };

    int enqueue(Kind kind, const std::string& url, const std::string& body);
    void work();
    void fetch(const Request& r, HttpResult& out);
    void readFile(const Request& r, HttpResult& out) const;
    size_t limitFor(Kind kind) const;

    std::string assetRoot_;  // resolved asset folder, "" when it does not exist
    HttpLimits limits_;
    int next_ = 1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> pending_;
    std::deque<HttpResult> done_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace dt
