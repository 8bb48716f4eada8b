// The screen-view hits: the URL byte for byte, sent to a configured endpoint, only noted when the
// deployment settings are missing.

#include "ShellFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "bridges/GoogleAnalytics.h"
#include "shell/HelloWorld.h"
#include "engine/services/HttpClient.h"

using namespace shelltest;

namespace {

// The tracking id goes in twice, as tid and again at the end of cid after the application name, so
// a test that compares against this text has to start the game with UA-1234567-1 and a first
// screen reported as start_screen. The tests put "/collect" in front of it, with or without an
// endpoint before that.
const char* const kExpectedQuery =
    "?v=1&ul=en-us&t=appview&sr=320x480&an=Pavolune&a=190918571&tid=UA-1234567-1"
    "&aid=com.zelvaro.pavolune&cid=PavoluneUA-1234567-1&_u=.sB&av=1.1&_v=ma1b3&cd=start_screen&qt=2500&z=185";

// A one-request HTTP server on 127.0.0.1: records the request line and answers 200 "ok".
class OneShotServer {
public:
    // If bind or listen fails, this returns early with port_ still 0 and no thread started. Tests
    // therefore assert that port() is above 0 before they build an endpoint from it.
    OneShotServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so runs side by side do not collide.
        // getsockname() below reads back the number that was chosen.
        addr.sin_port = 0;
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The thread starts last, when the socket is already listening and port_ is known. A
        // client that connects before the first accept() waits in the listen queue.
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the socket down makes a waiting accept() fail, which ends the loop in serve() and
    // lets the join finish.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // After an early return from the constructor there is no thread, and joining a thread that
        // is not joinable throws.
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string requestLine() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requestLine_;
    }
    int requests() const { return requests_.load(); }

private:
    // Answers connections one after another until accept() fails. Each new request replaces the
    // stored request line, so requestLine() gives the latest one, while requests() counts them
    // all.
    void serve() {
        for (;;) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // A request may arrive in several pieces, so reading goes on until the blank line that
            // ends the headers. A closed connection or a read error ends it early with whatever
            // has come so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // This is stored before the reply goes out, so a test that has seen the answer
                // handled can rely on requestLine() being set. Without any line break, find()
                // gives npos and the whole text is kept.
                requestLine_ = request.substr(0, request.find("\r\n"));
            }
            ++requests_;
            // Content-Length counts the two bytes of "ok", the text the game is expected to log as
            // dump data. The send leaves out the array's closing zero byte, and MSG_NOSIGNAL keeps
            // a client that has already gone from ending the test process with SIGPIPE.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Mutable so that the const requestLine() can lock it. It guards requestLine_, which the
    // server thread writes while the test thread may read.
    mutable std::mutex mutex_;
    std::string requestLine_;
    std::atomic<int> requests_{0};
};

// Runs frames until the request's answer was handled on the game thread. The transfer itself runs
// on the client's worker, so this waits for it, up to a generous bound for loaded machines.
void waitForAnswer(engine::harness::Harness& harness) {
    // Running out of time is not reported here: the function just returns, so callers check for
    // the http-done event themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (events("http-done").empty() && std::chrono::steady_clock::now() < deadline) {
        harness.frame();
        // Looking again after the frame avoids a needless sleep when that very frame handled the
        // answer.
        if (events("http-done").empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

TEST(AnalyticsUrl, QueryIsBuiltInItsFixedOrder) {
    EXPECT_EQ(GoogleAnalytics::hitQuery("UA-1234567-1", "start_screen"), kExpectedQuery);
    // The endpoint ends in a slash here and the result still has only one before "collect".
    // HitIsSentToTheConfiguredEndpoint covers an endpoint without the slash.
    EXPECT_EQ(GoogleAnalytics::hitUrl("http://127.0.0.1:8080/", "UA-1234567-1", "start_screen"),
              std::string("http://127.0.0.1:8080/collect") + kExpectedQuery);
    EXPECT_EQ(GoogleAnalytics::applicationName(), "Pavolune");
    // The screen name goes in as it is.
    EXPECT_NE(GoogleAnalytics::hitQuery("T", "3_2_1_go").find("&cd=3_2_1_go&qt=2500&z=185"), std::string::npos);
}

// Only the tracking id is given, not the endpoint. The hit is still traced, but its URL begins at
// /collect and nothing is queued in the HTTP client.
TEST_F(ShellTest, HitIsOnlyNotedWithoutTheDeploymentSettings) {
    ASSERT_TRUE(startGame("en", "HelloWorld", {{"analytics-tid", "UA-1234567-1"}}));
    const auto hits = events("http");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["tag"], "POST test1");
    EXPECT_EQ(hits[0]["sent"], false);
    EXPECT_EQ(hits[0]["url"], std::string("/collect") + kExpectedQuery);
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
    // Half a second gives a request that had been queued after all the chance to show up as
    // http-done.
    harness_.wait(0.5);
    EXPECT_TRUE(events("http-done").empty());
}

TEST_F(ShellTest, SettingsComeFromTheEnvironmentWhenNoOptionIsGiven) {
    OneShotServer server;
    ASSERT_GT(server.port(), 0);
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(server.port());
    ::setenv("PAVOLUNE_ANALYTICS_ENDPOINT", endpoint.c_str(), 1);
    ::setenv("PAVOLUNE_ANALYTICS_TID", "UA-1234567-1", 1);
    // The variables are needed only while the game starts. They are removed before the result is
    // asserted, because a failing assertion leaves the test at once and would otherwise pass them
    // on to later tests in this process.
    const bool started = startGame("en", "HelloWorld");
    ::unsetenv("PAVOLUNE_ANALYTICS_ENDPOINT");
    ::unsetenv("PAVOLUNE_ANALYTICS_TID");
    ASSERT_TRUE(started);
    waitForAnswer(harness_);
    EXPECT_EQ(server.requestLine(), std::string("GET /collect") + kExpectedQuery + " HTTP/1.1");
}

TEST_F(ShellTest, HitIsSentToTheConfiguredEndpoint) {
    OneShotServer server;
    ASSERT_GT(server.port(), 0);
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(server.port());
    ASSERT_TRUE(startGame("en", "HelloWorld",
                          {{"analytics-endpoint", endpoint}, {"analytics-tid", "UA-1234567-1"}}));
    const auto hits = events("http");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["url"], endpoint + "/collect" + kExpectedQuery);
    // The default is true, so an event without a "sent" field passes too; only an explicit false
    // fails.
    EXPECT_NE(hits[0].value("sent", true), false);

    // The answer comes back on the game thread in a later frame. What the game reports of it
    // goes to the log, never to standard output (which may be carrying the trace).
    ::testing::internal::CaptureStdout();
    waitForAnswer(harness_);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(events("http-done").size(), 1u);
    EXPECT_EQ(server.requestLine(), std::string("GET /collect") + kExpectedQuery + " HTTP/1.1");
    EXPECT_TRUE(logged("POST test1 completed"));
    EXPECT_TRUE(logged("response code: 200"));
    EXPECT_TRUE(logged("response code: HTTP Status Code: 200, tag = POST test1"));
    EXPECT_TRUE(logged("Success. Thank You"));
    EXPECT_TRUE(logged("Http Test, dump data: ok"));
    EXPECT_FALSE(logged("response failed"));
}

TEST_F(ShellTest, FailedHitOnlyLogs) {
    // A port that is bound but not listening refuses the connection.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    ASSERT_TRUE(startGame("en", "HelloWorld", {{"analytics-endpoint", endpoint}, {"analytics-tid", "UA-1-1"}}));
    // The socket stays open until the answer is in, so that nothing else can take the port and
    // start listening on it meanwhile.
    waitForAnswer(harness_);
    ::close(fd);
    ASSERT_EQ(events("http-done").size(), 1u);
    EXPECT_TRUE(logged("POST test1 completed"));
    // No HTTP reply ever arrived, so the code is 0 rather than a status from a server.
    EXPECT_TRUE(logged("response code: 0"));
    EXPECT_TRUE(logged("response failed"));
    EXPECT_FALSE(logged("Success. Thank You"));
    // A failed hit must not disturb the game: the start screen is still the running layer.
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
}
