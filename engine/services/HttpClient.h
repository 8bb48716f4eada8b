#pragma once
// Asynchronous HTTP GET requests.
//
// send() queues a request for a worker thread (libcurl, connect and total timeouts). The answer
// comes back on the game thread: dispatchCompleted(), called once a frame, runs the completion
// callbacks of finished transfers, never in the frame that sent them. A request keeps itself and
// its target alive until its completion has run.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;
    enum class Type { GET };

    // Starts with one reference owned by the caller (release it after send), like new.
    HttpRequest() = default;
    static HttpRequest* create();  // autoreleased

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // The completion callback; `target` (optional) is retained until the completion has run.
    void setResponseCallback(Ref* target, Callback callback);
    void setResponseCallback(Callback callback) { setResponseCallback(nullptr, std::move(callback)); }
    const Callback& getCallback() const { return callback_; }
    Ref* getTarget() const { return target_.get(); }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    Callback callback_;
    RefPtr<Ref> target_;
};

class HttpResponse : public Ref {
public:
    HttpRequest* getHttpRequest() const { return request_.get(); }
    // The HTTP status (0 when no answer arrived).
    long getResponseCode() const { return code_; }
    // The transfer completed and the status is below 400.
    bool isSucceed() const { return succeed_; }
    const std::string& getErrorBuffer() const { return error_; }
    std::vector<char>* getResponseData() { return &body_; }

private:
    friend class HttpClient;
    HttpResponse() = default;
    RefPtr<HttpRequest> request_;
    long code_ = 0;
    bool succeed_ = false;
    std::string error_;
    std::vector<char> body_;
};

class HttpClient {
public:
    static HttpClient& instance();
    static HttpClient* getInstance() { return &instance(); }

    // Issues the request (trace "http"); it is retained until its completion has run.
    void send(HttpRequest* request);
    // Notes a request in the trace ("sent": false) without sending it.
    void record(const std::string& tag, const std::string& url);
    // When off, send() only records (no transfer, no completion). On by default.
    void setSendingEnabled(bool on);
    bool isSendingEnabled() const;

    // Timeouts for requests sent from now on, in seconds (defaults 10 and 30).
    void setTimeoutForConnect(double seconds);
    void setTimeoutForTotal(double seconds);
    double getTimeoutForConnect() const;
    double getTimeoutForTotal() const;

    // Runs the completions that are ready (game thread, once a frame).
    void dispatchCompleted();
    // Requests sent whose completion has not run yet.
    size_t pendingCount() const;
    // Finished transfers waiting for their completion to run (any thread).
    size_t readyCount() const;

    // Aborts the transfers in flight and stops the worker (game thread); their completions never
    // run and their requests are released. A later send starts a new worker.
    void shutdown();
    ~HttpClient();

    struct Job {
        uint64_t id = 0;
        std::string url;
        long connectMs = 0;
        long totalMs = 0;
    };
    struct Result {
        uint64_t id = 0;
        long code = 0;
        bool transferOk = false;
        std::string error;
        std::vector<char> body;
    };

private:
    HttpClient();
    void startWorker();  // with mutex_ held
    void workerLoop();

    struct Pending {
        RefPtr<HttpRequest> request;
        uint64_t stamp = 0;  // dispatches run before it was sent
    };

    mutable std::mutex mutex_;
    std::vector<Job> queue_;
    std::vector<Result> done_;
    bool stop_ = false;
    bool sending_ = true;
    double connectTimeout_ = 10.0;
    double totalTimeout_ = 30.0;
    std::thread worker_;
    void* multi_ = nullptr;  // CURLM*, woken from other threads
    bool curlReady_ = false;  // libcurl is set up (by the first worker)

    // Game thread only.
    std::map<uint64_t, Pending> pending_;
    uint64_t nextId_ = 1;
    uint64_t dispatches_ = 0;
};

}  // namespace engine
