/*
 * Runs the process-wide HTTP client against a local server that answers from its own thread, and
 * checks what comes back through the callback and the trace. A test sends requests, then calls
 * dispatchCompleted() as a frame would; completions run inside that call and append an Outcome to
 * a vector the test owns. The wait helpers give up silently at a bound, so the tests assert the
 * count afterwards. Client settings and queued work outlive a single test, so the fixture shuts
 * the client down and resets it each time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "engine/services/HttpClient.h"
#include "engine_services/ServiceTestSupport.h"
#include "engine_services_threaded/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// A completion target that says when it is destroyed.
class Target : public engine::Ref {
public:
    explicit Target(bool* destroyed) : destroyed_(destroyed) {}
    ~Target() override { *destroyed_ = true; }

private:
    // Not owned; the flag must outlive the target, since the destructor writes through it.
    bool* destroyed_;
};

// A copy of what a response held during its callback, so the checks need not touch the response
// later. The code starts at -1 because 0 is a real result: a request that got no HTTP status.
struct Outcome {
    long code = -1;
    bool succeed = false;
    std::string error;
    std::string body;
    std::thread::id thread;
    std::string tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Runs while server_ is still alive, so the client lets go of its connections before the
    // server is destroyed. The three settings are put back because tests change the total timeout
    // and the sending switch on the shared instance.
    void TearDown() override {
        client().shutdown();
        client().setTimeoutForConnect(10);
        client().setTimeoutForTotal(30);
        client().setSendingEnabled(true);
    }
    static HttpClient& client() { return HttpClient::instance(); }

    // Sends a GET and returns the request (the client holds it; our reference is dropped).
    HttpRequest* get(const std::string& url, const std::string& tag, std::vector<Outcome>* into,
                     engine::Ref* target = nullptr) {
        // The new request starts with one reference, ours. The pointer returned at the end carries
        // none, so it is only good while the client still holds the request.
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTag(tag);
        // The callback keeps the bare vector pointer, so the vector must still exist whenever
        // dispatchCompleted() can run this completion.
        request->setResponseCallback(target, [into](HttpClient*, HttpResponse* response) {
            Outcome o;
            o.code = response->getResponseCode();
            o.succeed = response->isSucceed();
            o.error = response->getErrorBuffer();
            o.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            o.thread = std::this_thread::get_id();
            o.tag = response->getHttpRequest()->getTag();
            into->push_back(o);
        });
        // Send before release: the client has to take its own reference first, or our release
        // would destroy the request.
        client().send(request);
        request->release();
        return request;
    }
    // Runs frames until `count` completions arrived (bounded; the bound is far above need).
    static void pumpUntil(const std::vector<Outcome>& outcomes, size_t count) {
        // At 1 ms or more a round the bound is at least a minute. Reaching it is not reported
        // here; the caller sees too few outcomes.
        for (int i = 0; i < 60000 && outcomes.size() < count; ++i) {
            client().dispatchCompleted();
            // Checked again so that no sleep follows the completion that was awaited.
            if (outcomes.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Waits for finished transfers without dispatching them, which lets a test tell arrival apart
    // from delivery.
    static void waitReady(size_t count) {
        for (int i = 0; i < 60000 && client().readyCount() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    servicetest::LoopbackServer server_;
    servicetest::Capture capture_;
};

TEST_F(HttpClientTest, ABodyArrivesOnTheGameThreadInALaterFrameAndTheTargetLivesUntilThen) {
    bool destroyed = false;
    auto* target = new Target(&destroyed);
    std::vector<Outcome> outcomes;
    std::string url = server_.url("/ok/collect?v=1&ul=en-us&t=appview&cd=start_screen");
    get(url, "POST test1", &outcomes, target);
    // From here on only the pending request keeps the target alive.
    target->release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(client().pendingCount(), 1u);

    // The response must be ready before the first dispatch; otherwise an empty result there could
    // just mean a slow transfer.
    waitReady(1);
    ASSERT_EQ(client().readyCount(), 1u);
    client().dispatchCompleted();  // the frame that sent it: not yet
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(destroyed);
    client().dispatchCompleted();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(destroyed);  // released once the completion ran
    EXPECT_EQ(client().pendingCount(), 0u);

    const Outcome& o = outcomes[0];
    EXPECT_EQ(o.code, 200);
    EXPECT_TRUE(o.succeed);
    EXPECT_EQ(o.body, "hello");
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.tag, "POST test1");
    EXPECT_EQ(o.thread, std::this_thread::get_id());
    ASSERT_EQ(server_.requestLines().size(), 1u);
    // The query string has to reach the server unchanged, separators included.
    EXPECT_EQ(server_.requestLines()[0], "GET /ok/collect?v=1&ul=en-us&t=appview&cd=start_screen HTTP/1.1");

    auto issued = capture_.events("http");
    ASSERT_EQ(issued.size(), 1u);
    // Whole-object equality also proves there are no extra fields: a request that is really sent
    // has no "sent" entry, unlike the recorded ones in the last test.
    EXPECT_EQ(issued[0], (nlohmann::json{{"t", 0.0}, {"ev", "http"}, {"tag", "POST test1"}, {"url", url}}));
    auto done = capture_.events("http-done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], (nlohmann::json{{"t", 0.0}, {"ev", "http-done"}, {"tag", "POST test1"}, {"code", 200}}));
}

TEST_F(HttpClientTest, FailuresReportTheirStatusAndError) {
    struct Case {
        std::string url;
        long code;
        std::string body;
        std::string errorPart;
    };
    // The expected error texts leave out the first letter, so "onnect" matches both "Connect" and
    // "connect". Code 0 stands for a failure before any HTTP status arrived, while a 404 keeps its
    // code and body but still counts as not succeeded.
    const std::vector<Case> cases = {
        {server_.url("/missing"), 404, "nope", "404"},
        {"http://127.0.0.1:" + std::to_string(servicetest::LoopbackServer::closedPort()) + "/ok", 0, "", "onnect"},
        {"ftp://127.0.0.1/file", 0, "", "rotocol"},  // only http and https are followed
    };
    for (const Case& c : cases) {
        std::vector<Outcome> outcomes;
        get(c.url, "t", &outcomes);
        pumpUntil(outcomes, 1);
        ASSERT_EQ(outcomes.size(), 1u) << c.url;
        EXPECT_EQ(outcomes[0].code, c.code) << c.url;
        EXPECT_FALSE(outcomes[0].succeed) << c.url;
        EXPECT_EQ(outcomes[0].body, c.body) << c.url;
        EXPECT_NE(outcomes[0].error.find(c.errorPart), std::string::npos) << c.url << ": " << outcomes[0].error;
    }
    // Failures are traced as done too, one event per case.
    EXPECT_EQ(capture_.events("http-done").size(), cases.size());
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOutWithoutBlockingOthers) {
    client().setTimeoutForTotal(0.5);
    EXPECT_DOUBLE_EQ(client().getTimeoutForTotal(), 0.5);
    std::vector<Outcome> slow, fast;
    get(server_.url("/silent"), "slow", &slow);
    get(server_.url("/ok"), "fast", &fast);
    // Dispatching delivers whatever is ready, so the slow outcome may already land during this
    // wait; the second wait then returns at once.
    pumpUntil(fast, 1);
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_TRUE(fast[0].succeed);
    pumpUntil(slow, 1);
    ASSERT_EQ(slow.size(), 1u);
    // The server read the request but sent no status line, so there is no code to report.
    EXPECT_EQ(slow[0].code, 0);
    EXPECT_FALSE(slow[0].succeed);
    EXPECT_NE(slow[0].error.find("imed out"), std::string::npos) << slow[0].error;
}

TEST_F(HttpClientTest, ShuttingDownWithRequestsInFlightAbortsThemAndReleasesTheirTargets) {
    bool destroyed[3] = {false, false, false};
    std::vector<Outcome> outcomes;
    // Iterates by reference because each target keeps the address of its array element.
    for (bool& d : destroyed) {
        auto* target = new Target(&d);
        get(server_.url("/silent"), "stuck", &outcomes, target);
        target->release();
    }
    // The server logs a request line only after reading the headers, so three lines mean that
    // three requests have really left the client.
    for (int i = 0; i < 60000 && server_.requestLines().size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server_.requestLines().size(), 3u);  // all three are in flight
    client().shutdown();
    EXPECT_EQ(client().pendingCount(), 0u);
    for (bool d : destroyed) EXPECT_TRUE(d);
    // Nothing may be left over from the shutdown: aborted requests release their targets but never
    // run their callbacks.
    client().dispatchCompleted();
    EXPECT_TRUE(outcomes.empty());

    // A later request starts a new worker.
    get(server_.url("/ok"), "again", &outcomes);
    pumpUntil(outcomes, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, 200);
}

TEST_F(HttpClientTest, ManyRequestsEachCompleteOnce) {
    std::vector<Outcome> outcomes;
    for (int i = 0; i < 25; ++i) get(server_.url("/ok?n=" + std::to_string(i)), "n" + std::to_string(i), &outcomes);
    pumpUntil(outcomes, 25);
    // Extra frames give a repeated completion the chance to show up as a 26th outcome.
    for (int i = 0; i < 20; ++i) client().dispatchCompleted();
    ASSERT_EQ(outcomes.size(), 25u);
    std::set<std::string> tags;
    for (auto& o : outcomes) {
        EXPECT_EQ(o.code, 200);
        tags.insert(o.tag);
    }
    // With 25 outcomes, 25 different tags rule out one request completing twice while another is
    // lost.
    EXPECT_EQ(tags.size(), 25u);
    EXPECT_EQ(server_.requestLines().size(), 25u);
}

TEST_F(HttpClientTest, RecordingOnlyWritesTheTraceAndSendsNothing) {
    // Writes the trace entry directly, with no request object, and marks it as not sent even
    // though sending is still enabled here.
    client().record("POST test1", "http://example.invalid/collect?cd=Phase_1");
    client().setSendingEnabled(false);
    std::vector<Outcome> outcomes;
    auto* request = new HttpRequest();
    request->setUrl(server_.url("/ok"));
    request->setTag("quiet");
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { outcomes.emplace_back(); });
    client().send(request);
    // Only our own reference is left, so the release below destroys the request.
    EXPECT_EQ(request->getReferenceCount(), 1);  // not kept: no completion will come
    request->release();
    EXPECT_EQ(client().pendingCount(), 0u);
    for (int i = 0; i < 5; ++i) client().dispatchCompleted();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(server_.requestLines().empty());

    auto issued = capture_.events("http");
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_EQ(issued[0], (nlohmann::json{{"t", 0.0}, {"ev", "http"}, {"tag", "POST test1"},
                                         {"url", "http://example.invalid/collect?cd=Phase_1"}, {"sent", false}}));
    EXPECT_EQ(issued[1]["tag"], "quiet");
    EXPECT_EQ(issued[1]["sent"], false);
}

}  // namespace
