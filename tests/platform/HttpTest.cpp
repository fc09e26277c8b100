// CurlHttp against a small HTTP server on 127.0.0.1 that the test runs itself.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/DesktopAnalytics.h"
#include "platform/sdl/PictureCheck.h"
#include "platform/SdlFixtures.h"

namespace dt {
namespace {

// Answers one connection at a time with the response its table gives for the path; "hang"
// answers nothing until the client gives up, and a response after "late:" is sent 200 ms late.
class TinyServer {
public:
    TinyServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void route(const std::string& path, std::string response) { routes_[path] = std::move(response); }
    std::string lastBody() {
        std::lock_guard<std::mutex> lock(m_);
        return lastBody_;
    }
    int requests() {
        std::lock_guard<std::mutex> lock(m_);
        return requests_;
    }
    // Connections held open by a "hang" answer right now.
    int hanging() const { return hanging_; }
    static std::string answer(int status, const std::string& body, const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

private:
    bool waitReadable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }
    void serve() {
        while (waitReadable(fd_)) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            handle(c);
            close(c);
        }
    }
    void handle(int c) {
        std::string req;
        char buf[4096];
        size_t head = std::string::npos;
        while (head == std::string::npos && waitReadable(c)) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            req.append(buf, n);
            head = req.find("\r\n\r\n");
        }
        if (head == std::string::npos) return;
        size_t cl = req.find("Content-Length: ");
        size_t want = cl == std::string::npos || cl > head ? 0 : std::stoul(req.substr(cl + 16));
        while (req.size() < head + 4 + want && waitReadable(c)) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, n);
        }
        {
            std::lock_guard<std::mutex> lock(m_);
            lastBody_ = req.substr(head + 4);
            ++requests_;
        }
        size_t sp = req.find(' ');
        std::string path = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
        auto it = routes_.find(path);
        std::string out = it == routes_.end() ? answer(404, "none") : it->second;
        if (out == "hang") {
            ++hanging_;
            while (waitReadable(c) && recv(c, buf, sizeof buf, 0) > 0) {
            }
            --hanging_;
            return;
        }
        if (out.rfind("late:", 0) == 0) {
            out.erase(0, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        size_t sent = 0;
        while (sent < out.size()) {
            ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += n;
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> hanging_{0};
    std::map<std::string, std::string> routes_;
    std::mutex m_;
    std::string lastBody_;
    int requests_ = 0;
    std::thread thread_;
};

// Polls until the answer to `handle` comes (the guard only keeps a broken run from hanging).
HttpResult await(CurlHttp& http, int handle) {
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    HttpResult r;
    while (std::chrono::steady_clock::now() < guard) {
        if (http.poll(r)) {
            EXPECT_EQ(r.handle, handle);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "no answer";
    return r;
}

std::string pngBytes(int w, int h) {
    testing::TempDir dir;
    saveImagePng(dir.file("p.png"), testing::solid(w, h, 1, 2, 3));
    return testing::readFile(dir.file("p.png"));
}

class CurlHttpTest : public ::testing::Test {
protected:
    CurlHttpTest() {
        assets.write("feed/games.txt", "game list");
        outside.write("secret.txt", "not for you");
        server.route("/ok", TinyServer::answer(200, "hello"));
        server.route("/big", TinyServer::answer(200, std::string(3000, 'x')));
        server.route("/slow", "hang");
        server.route("/to-ok", TinyServer::answer(302, "", "Location: /ok\r\n"));
        server.route("/to-ftp", TinyServer::answer(302, "", "Location: ftp://127.0.0.1/x\r\n"));
        server.route("/loop", TinyServer::answer(302, "", "Location: /loop\r\n"));
        server.route("/pic.png", TinyServer::answer(200, pngBytes(4, 3)));
        server.route("/wide.png", TinyServer::answer(200, pngBytes(2100, 1)));
        server.route("/fake.png", TinyServer::answer(200, "\x89PNG not really"));
    }
    static HttpLimits small() {
        HttpLimits l;
        l.timeoutMs = 300;
        l.maxDocument = 2000;
        return l;
    }

    testing::TempDir assets, outside;
    TinyServer server;
    CurlHttp http{assets.path(), small()};
};

struct GetCase {
    const char* path;
    bool ok;
    int status;
    const char* body;
};

class CurlHttpGet : public CurlHttpTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(CurlHttpGet, AnswersWithinItsBounds) {
    int h = http.get(server.url(GetParam().path));
    ASSERT_GT(h, 0);
    HttpResult r = await(http, h);
    EXPECT_EQ(r.ok, GetParam().ok);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.body, GetParam().body);
    EXPECT_EQ(r.url, server.url(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Cases, CurlHttpGet,
                         ::testing::Values(GetCase{"/ok", true, 200, "hello"},
                                           GetCase{"/nothing", false, 404, ""},
                                           GetCase{"/big", false, 200, ""},
                                           GetCase{"/slow", false, 0, ""},
                                           GetCase{"/to-ok", true, 200, "hello"},
                                           GetCase{"/to-ftp", false, 302, ""},
                                           GetCase{"/loop", false, 302, ""}));

TEST_F(CurlHttpTest, RefusesOtherSchemesAndFilesOutsideTheAssets) {
    for (std::string url : {std::string("ftp://127.0.0.1/x"), std::string("gopher://a/"),
                            "file://" + outside.file("secret.txt"),
                            "file://" + assets.path() + "/../" +
                                std::filesystem::path(outside.path()).filename().string() +
                                "/secret.txt",
                            std::string("file:///etc/passwd"), std::string("http://"),
                            std::string("http:///x"), std::string("http://a b/")}) {
        EXPECT_EQ(http.get(url), 0) << url;
        EXPECT_EQ(http.getPicture(url), 0) << url;
    }
    HttpResult r;
    EXPECT_FALSE(http.poll(r));
}

TEST_F(CurlHttpTest, ReadsBundledFilesInsideTheAssets) {
    int h = http.get("file://" + assets.file("feed/games.txt"));
    ASSERT_GT(h, 0);
    HttpResult r = await(http, h);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "game list");
    int missing = http.get("file://" + assets.file("feed/none.txt"));
    ASSERT_GT(missing, 0);
    r = await(http, missing);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
}

TEST_F(CurlHttpTest, PicturesMustDecodeToASaneSize) {
    int h = http.getPicture(server.url("/pic.png"));
    HttpResult r = await(http, h);
    EXPECT_TRUE(r.ok);
    PixelImage img;
    ASSERT_TRUE(loadImageMemory(r.body, img));
    EXPECT_EQ(img.width, 4);
    for (const char* bad : {"/wide.png", "/fake.png", "/ok"}) {
        r = await(http, http.getPicture(server.url(bad)));
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_TRUE(r.body.empty()) << bad;
    }
}

// Without libcurl the game plays offline: network requests fail, bundled files still read.
TEST_F(CurlHttpTest, WithoutLibcurlNetworkRequestsFailAndBundledFilesRead) {
    CurlHttp offline{assets.path(), small(), "libcurl-not-installed.so.4"};
    for (const char* path : {"/ok", "/pic.png"}) {
        HttpResult r = await(offline, offline.get(server.url(path)));
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.status, 0) << path;
        EXPECT_TRUE(r.body.empty()) << path;
    }
    EXPECT_FALSE(await(offline, offline.getPicture(server.url("/pic.png"))).ok);
    EXPECT_TRUE(offline.post(server.url("/ok"), "a=1"));
    HttpResult file = await(offline, offline.get("file://" + assets.file("feed/games.txt")));
    EXPECT_TRUE(file.ok);
    EXPECT_EQ(file.body, "game list");
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(CurlHttpTest, AnalyticsPostsOnlyWithAnEndpoint) {
    server.route("/collect", TinyServer::answer(204, ""));
    DesktopAnalytics silent(&http, "");
    silent.event("Idioma", "0");
    EXPECT_TRUE(await(http, http.get(server.url("/ok"))).ok);
    DesktopAnalytics sending(&http, server.url("/collect"));
    sending.init("UA-7", 1);
    sending.event("Exit", "12");
    // Posts go out in order: had the silent one sent anything, it would have come first.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.lastBody().empty() && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.lastBody(), "tid=UA-7&event=Exit&value=12");
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(await(http, http.get(server.url("/ok"))).ok);
    HttpResult r;
    EXPECT_FALSE(http.poll(r));  // the POST's own answer is never handed out
}

// Analytics posts to a server that never answers: the feed is fetched meanwhile.
TEST_F(CurlHttpTest, FeedDoesNotWaitBehindHangingAnalytics) {
    TinyServer hangs;
    hangs.route("/collect", "hang");
    HttpLimits patient;
    patient.timeoutMs = 20000;
    CurlHttp both(assets.path(), patient);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(both.post(hangs.url("/collect"), "event=Win"));
    // The feed request goes out only once the first post is really held by the server, so
    // that a loaded machine cannot let the feed slip through before the posts block.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (hangs.hanging() < 1 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(hangs.hanging(), 1) << "the first post never reached the server";
    HttpResult r = await(both, both.get(server.url("/ok")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(hangs.hanging(), 1) << "the first post still waits for its answer";
}

// A request's time-out counts from when it was made: one queued behind a hanging request
// gives up with it rather than waiting a time-out of its own on top. Its server answers
// 200 ms late: within a fresh 300 ms time-out, but not within the few milliseconds left of
// the first one, even when the test is held up a little between the two requests.
TEST_F(CurlHttpTest, TimeOutCountsFromTheRequest) {
    server.route("/late", "late:" + TinyServer::answer(200, "late"));
    const int slow = http.get(server.url("/slow"));
    const int next = http.get(server.url("/late"));
    EXPECT_FALSE(await(http, slow).ok);
    HttpResult r = await(http, next);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
}

// 100,000 posts to a server that never answers hold a bounded queue, and a feed request
// still finds room: the oldest posts give way.
TEST_F(CurlHttpTest, QueueIsBoundedAndAnalyticsGiveWayFirst) {
    TinyServer hangs;
    hangs.route("/collect", "hang");
    HttpLimits bounded;
    bounded.timeoutMs = 20000;
    bounded.maxQueued = 8;
    CurlHttp both(assets.path(), bounded);
    for (int i = 0; i < 100000; ++i) both.post(hangs.url("/collect"), "event=Miss");
    EXPECT_LE(both.queued(), 8u);
    EXPECT_GE(both.droppedPosts(), 100000u - 8 - 1);
    const int feed = both.get(server.url("/ok"));
    EXPECT_GT(feed, 0);
    EXPECT_LE(both.queued(), 8u);
    EXPECT_TRUE(await(both, feed).ok);
}

struct SizeCase {
    std::string bytes;
    bool known;
    int w, h;
};

TEST(PictureCheck, ReadsDeclaredSizes) {
    std::string jpeg("\xff\xd8\xff\xe0\x00\x04" "ab" "\xff\xc0\x00\x11\x08\x01\x2c\x02\x58", 17);
    std::string bomb = pngBytes(1, 1);
    bomb[16] = 0x00, bomb[17] = 0x01, bomb[18] = 0x00, bomb[19] = 0x00;  // 65536 wide
    const SizeCase cases[] = {{pngBytes(7, 5), true, 7, 5},
                              {jpeg, true, 600, 300},
                              {bomb, true, 65536, 1},
                              {"GIF89a", false, 0, 0},
                              {std::string("\xff\xd8\xff\xda", 4), false, 0, 0},
                              {"", false, 0, 0}};
    for (const SizeCase& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(PictureCheck::declaredSize(c.bytes, w, h), c.known);
        if (c.known) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
    EXPECT_FALSE(PictureCheck::sane(bomb, 2048));
    EXPECT_TRUE(PictureCheck::sane(pngBytes(7, 5), 2048));
}

// A PNG cut short anywhere is refused before the decoder sees it (one such file once made the
// decoder read its last chunk over and over).
TEST(PictureCheck, CutOffPngIsRefused) {
    const std::string whole = pngBytes(40, 30);
    EXPECT_TRUE(PictureCheck::wholePng(whole));
    EXPECT_TRUE(PictureCheck::sane(whole, 2048));
    for (size_t keep : {size_t{8}, size_t{20}, size_t{40}, whole.size() / 2, whole.size() - 1}) {
        const std::string cut = whole.substr(0, keep);
        EXPECT_FALSE(PictureCheck::wholePng(cut)) << keep;
        EXPECT_FALSE(PictureCheck::sane(cut, 2048)) << keep;
    }
    std::string lying = whole;
    lying[8] = '\x7f';  // the first chunk claims to run far past the end
    EXPECT_FALSE(PictureCheck::wholePng(lying));
}

}  // namespace
}  // namespace dt
