#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Http.h"

namespace dt {

class CurlLibrary;

// Bounds on what one request may cost.
struct HttpLimits {
    long timeoutMs = 10000;                 // connect and whole transfer
    size_t maxDocument = 2u << 20;          // larger answers fail
    size_t maxPicture = 4u << 20;
    int maxPictureSide = 2048;              // decoded width and height
    long maxRedirects = 5;
    size_t maxQueued = 64;                  // requests waiting; analytics posts give way first
};

// HTTP GET, picture download and fire-and-forget POST with libcurl on two worker threads, one
// for documents and pictures and one for analytics posts, so that a hanging analytics server
// never holds the feed; answers are queued and handed out by poll() on the game thread. Each
// request's time-out counts from when it was made, waiting included. Only http and https go
// out (redirects too); file:// reads bundled content, and only inside the asset folder. libcurl
// is opened when the workers come up, with the first request; where it cannot be, every
// http(s) request fails.
class CurlHttp : public Http {
public:
    explicit CurlHttp(const std::string& assetDir, HttpLimits limits = {},
                      std::string curlLibrary = "libcurl.so.4");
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

    // Requests not yet started, and posts dropped for want of room (for tests and tools).
    size_t queued();
    size_t droppedPosts();

private:
    enum class Kind { Document, Picture, Post };
    // The workers' lanes: documents and pictures, and analytics posts.
    enum Lane { kFetchLane = 0, kPostLane = 1 };
    struct Request {
        int handle = 0;
        Kind kind = Kind::Document;
        std::string url;
        std::string file;  // resolved path of a file:// address
        std::string body;  // of a POST
        std::chrono::steady_clock::time_point deadline;
    };

    int enqueue(Kind kind, const std::string& url, const std::string& body);
    // The fetch lane's worker opens libcurl and sets it up, starts the post lane's and
    // outlives it.
    void work(Lane lane);
    void serve(Lane lane);
    void fetch(const Request& r, HttpResult& out);
    void readFile(const Request& r, HttpResult& out) const;
    size_t limitFor(Kind kind) const;

    std::string assetRoot_;  // resolved asset folder, "" when it does not exist
    HttpLimits limits_;
    std::string curlLibraryName_;
    // Opened by the fetch lane's worker before the post lane's starts; then only read.
    std::unique_ptr<CurlLibrary> curl_;
    bool curlReady_ = false;
    int next_ = 1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> pending_[2];  // by lane
    std::deque<HttpResult> done_;
    size_t droppedPosts_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread worker_;      // the fetch lane
    std::thread postWorker_;  // the post lane, started and joined by worker_
};

}  // namespace dt
