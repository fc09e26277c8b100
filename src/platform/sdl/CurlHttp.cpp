// HTTP through libcurl on two worker threads.
#include "platform/sdl/CurlHttp.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sdl/CurlLibrary.h"
#include "platform/sdl/PictureCheck.h"

namespace dt {
namespace {

// State for one transfer, shared with libcurl's callbacks through a void pointer. It lives on the
// stack of fetch(), which outlasts the transfer.
struct Sink {
    std::string* body;
    size_t limit;
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

// Appends one chunk, unless it would take the body past the limit; a body of exactly the limit
// still passes. Returning fewer bytes than were offered makes libcurl fail the transfer.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

// A non-zero return aborts the transfer, so shutdown need not wait for a slow server to reach its
// time-out.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->stopping->load() ? 1 : 0;
}

bool hasScheme(const std::string& url, const std::string& scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

CurlHttp::CurlHttp(const std::string& assetDir, HttpLimits limits, std::string curlLibrary)
    : limits_(limits), curlLibraryName_(std::move(curlLibrary)) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::canonical(assetDir, ec);
    if (!ec) assetRoot_ = root.string();
}

CurlHttp::~CurlHttp() {
    {
        // Setting the flag under the mutex keeps a worker from missing the wake-up between testing
        // its condition and going to sleep. Joining the fetch worker is enough, as it joins the
        // post worker before it ends.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool CurlHttp::allowed(const std::string& url, std::string& filePath) const {
    filePath.clear();
    // Spaces, control characters and DEL are refused for every scheme.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"http://", "https://"}) {
        if (!hasScheme(url, scheme)) continue;
        std::string rest = url.substr(std::string(scheme).size());
        return !rest.empty() && rest.find_first_of("/?#") != 0;
    }
    if (!hasScheme(url, "file://") || assetRoot_.empty()) return false;
    std::string path = url.substr(7);
    if (path.empty() || path[0] != '/' || path.find('%') != std::string::npos) return false;
    std::error_code ec;
    // Resolves ".." and symbolic links before the folder comparison. A missing file can still pass
    // and is answered with 404 when read.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    std::string r = resolved.string();
    // The added slash stops a sibling from matching: with root "/data/assets", "/data/assets2/x"
    // is refused.
    if (r.compare(0, assetRoot_.size() + 1, assetRoot_ + "/") != 0) return false;
    filePath = r;
    return true;
}

// Returns a positive handle for a queued request, or 0 when it is refused; a refused request gets
// no answer from poll().
int CurlHttp::enqueue(Kind kind, const std::string& url, const std::string& body) {
    Request r;
    if (!allowed(url, r.file)) return 0;
    if (kind == Kind::Post && !r.file.empty()) return 0;
    r.kind = kind;
    r.url = url;
    r.body = body;
    r.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.timeoutMs);
    const Lane lane = kind == Kind::Post ? kPostLane : kFetchLane;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The bound covers both lanes together, so waiting posts can fill the room a document
        // needs. Dropping a post leaves no caller waiting, because posts never produce an answer.
        if (pending_[kFetchLane].size() + pending_[kPostLane].size() >= limits_.maxQueued) {
            // Full: the oldest analytics post makes room; with none waiting, the request is
            // refused as an address would be.
            if (pending_[kPostLane].empty()) return 0;
            pending_[kPostLane].pop_front();
            ++droppedPosts_;
        }
        r.handle = next_++;
        if (next_ <= 0) next_ = 1;
        pending_[lane].push_back(r);
    }
    // The workers, and libcurl with them, come up with the first request, not at launch.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(kFetchLane); });
    // Both lanes sleep on the same condition variable, so waking just one thread could pick the
    // lane with nothing to do.
    wake_.notify_all();
    return r.handle;
}

size_t CurlHttp::queued() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_[kFetchLane].size() + pending_[kPostLane].size();
}

size_t CurlHttp::droppedPosts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedPosts_;
}

int CurlHttp::get(const std::string& url) { return enqueue(Kind::Document, url, ""); }
int CurlHttp::getPicture(const std::string& url) { return enqueue(Kind::Picture, url, ""); }
bool CurlHttp::post(const std::string& url, const std::string& formBody) {
    return enqueue(Kind::Post, url, formBody) != 0;
}

bool CurlHttp::poll(HttpResult& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_.empty()) return false;
    out = std::move(done_.front());
    done_.pop_front();
    return true;
}

size_t CurlHttp::limitFor(Kind kind) const {
    return kind == Kind::Picture ? limits_.maxPicture : limits_.maxDocument;
}

void CurlHttp::work(Lane lane) {
    if (lane == kPostLane) return serve(kPostLane);
    // Only these threads use libcurl, so the fetch worker opens the library and sets it up
    // and down, around the post worker's whole life.
    curl_ = std::make_unique<CurlLibrary>(curlLibraryName_.c_str());
    if (!curl_->loaded()) std::fprintf(stderr, "network off: %s\n", curl_->error().c_str());
    // Written before the post worker starts, which is what lets both workers read it without the
    // lock.
    curlReady_ = curl_->loaded() && curl_->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // Runs on leaving work(), after the post worker is joined, so global cleanup never happens
    // while a transfer is using libcurl.
    struct Cleanup {
        const CurlHttp& http;
        ~Cleanup() {
            if (http.curlReady_) http.curl_->globalCleanup();
        }
    } cleanup{*this};
    postWorker_ = std::thread([this] { work(kPostLane); });
    serve(kFetchLane);
    postWorker_.join();
}

void CurlHttp::serve(Lane lane) {
    while (true) {
        Request r;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !pending_[lane].empty(); });
            // Stopping wins over waiting work: requests still queued at shutdown are discarded.
            if (stopping_) return;
            r = std::move(pending_[lane].front());
            pending_[lane].pop_front();
        }
        HttpResult result;
        result.handle = r.handle;
        result.url = r.url;
        // Bundled files are read even without libcurl. An http(s) request without it skips the
        // fetch but still gets its unfilled result queued, so the caller is not left waiting.
        if (!r.file.empty()) readFile(r, result);
        else if (curlReady_) fetch(r, result);
        // Runs on the worker, before the result is published, so a picture failing the check
        // reaches poll() as a failed request with no body.
        if (result.ok && r.kind == Kind::Picture &&
            !PictureCheck::sane(result.body, limits_.maxPictureSide)) {
            result.ok = false;
            result.body.clear();
        }
        if (r.kind == Kind::Post) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(result));
    }
}

void CurlHttp::readFile(const Request& r, HttpResult& out) const {
    std::ifstream in(r.file, std::ios::binary);
    std::error_code ec;
    auto size = std::filesystem::file_size(r.file, ec);
    if (!in || ec || !std::filesystem::is_regular_file(r.file, ec)) {
        out.status = 404;
        return;
    }
    out.status = 200;
    // Checking the size first avoids loading a huge file; the check after reading covers a file
    // that grew in between. Too large a file keeps status 200 but has no body.
    if (size > limitFor(r.kind)) return;
    out.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    out.ok = out.body.size() <= limitFor(r.kind);
    if (!out.ok) out.body.clear();
}

void CurlHttp::fetch(const Request& r, HttpResult& out) {
    // With a 10000 ms limit and 3000 ms spent in the queue, 7000 ms remain for connecting and
    // transferring together. Zero must not reach libcurl, which takes it as no transfer time-out.
    const long left = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            r.deadline - std::chrono::steady_clock::now())
                                            .count());
    if (left <= 0) return;  // its time ran out while it waited: no answer (status 0)
    const CurlLibrary& lib = *curl_;
    CURL* curl = lib.easyInit();
    if (!curl) return;
    Sink sink{&out.body, limitFor(r.kind), false, &stopping_};
    lib.easySetopt(curl, CURLOPT_URL, r.url.c_str());
    // A libcurl too old to take the protocol list would follow a redirect anywhere: no request.
    if (lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK) {
        lib.easyCleanup(curl);
        return;
    }
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, left);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, left);
    // Keeps libcurl from using signals for time-outs, which is needed when transfers run on
    // several threads.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Fails early when the server announces too large a size; writeBody() enforces the limit when
    // no size is announced.
    lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &sink);
    // libcurl calls the progress callback only with this switched off.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_USERAGENT, "doubletake/1.0");
    if (r.kind == Kind::Post) {
        // libcurl does not copy this buffer, so `r.body` must stay unchanged until the transfer
        // ends.
        lib.easySetopt(curl, CURLOPT_POSTFIELDS, r.body.c_str());
        lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
    }
    CURLcode code = lib.easyPerform(curl);
    long status = 0;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.easyCleanup(curl);
    out.status = static_cast<int>(status);
    // A completed transfer is not enough: a 404 also returns CURLE_OK, so the status must be 2xx.
    // Any partial or error body is then dropped.
    out.ok = code == CURLE_OK && !sink.tooLarge && status >= 200 && status < 300;
    if (!out.ok) out.body.clear();
}

}  // namespace dt
