/*
 * Carries GET requests from the game thread to a libcurl worker thread and brings the results
 * back. send keeps the request in pending_ and queues a plain Job; the worker turns jobs into
 * transfers and pushes each outcome to done_; dispatchCompleted matches results to pending_ by id
 * and runs the callbacks. The worker thus never touches a request object, while queue_, done_,
 * stop_ and the settings are shared under mutex_. shutdown joins the worker and leaves the client
 * able to start another.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {
namespace {

// libcurl keeps pointers to this object and to its error buffer, so it stays at one heap address
// until its easy handle is cleaned up.
struct Transfer {
    HttpClient::Job job;
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::vector<char> body;
};

// libcurl calls this for each piece of the body; returning a count other than the one it passed
// would abort the transfer.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->body.insert(transfer->body.end(), data, data + size * count);
    return size * count;
}

long toMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // 0: libcurl's own default / no limit
    // 0.0004 s rounds to 0, which would lift the limit, so it is raised to 1 ms; 2.5 s gives 2500.
    return std::max(1L, std::lround(seconds * 1000.0));
}

}  // namespace

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_.reset(target);
    callback_ = std::move(callback);
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

// libcurl (and the TLS library under it) is set up by the first transfer: a game that sends
// nothing, or only records what it would send, never pays its 2 MB.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The program is ending: requests whose completion never ran are let go without releasing
    // them, so no game object is destroyed after the rest of the engine.
    if (!pending_.empty()) {
        // This vector is never deleted, so the references moved into it are never dropped, and
        // shutdown() below finds pending_ empty.
        static auto* leftovers = new std::vector<Pending>();
        for (auto& [id, p] : pending_) leftovers->push_back(std::move(p));
        pending_.clear();
    }
    shutdown();
    if (curlReady_) curl_global_cleanup();
}

void HttpClient::setSendingEnabled(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    sending_ = on;
}

bool HttpClient::isSendingEnabled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sending_;
}

void HttpClient::setTimeoutForConnect(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = seconds;
}

void HttpClient::setTimeoutForTotal(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    totalTimeout_ = seconds;
}

double HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}

double HttpClient::getTimeoutForTotal() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return totalTimeout_;
}

void HttpClient::record(const std::string& tag, const std::string& url) {
    trace::emit({{"ev", "http"}, {"tag", tag}, {"url", url}, {"sent", false}});
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    bool sending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sending = sending_ && !stop_;
    }
    if (!sending) {
        record(request->getTag(), request->getUrl());
        return;
    }
    trace::emit({{"ev", "http"}, {"tag", request->getTag()}, {"url", request->getUrl()}});
    uint64_t id = nextId_++;
    pending_[id] = Pending{RefPtr<HttpRequest>(request), dispatches_};
    std::lock_guard<std::mutex> lock(mutex_);
    // The timeouts are fixed here, so a later change leaves queued requests alone.
    queue_.push_back(Job{id, request->getUrl(), toMilliseconds(connectTimeout_), toMilliseconds(totalTimeout_)});
    // worker_ stays joinable until shutdown moves it out, so one worker serves all sends in
    // between.
    if (!worker_.joinable()) startWorker();
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::startWorker() {
    // Only the game thread sends, and no transfer runs before this worker starts.
    if (!curlReady_) curlReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // Set before the thread starts, because workerLoop reads multi_ without the lock.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::unordered_map<CURL*, Transfer*> active;
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            // Taking the whole queue in one swap keeps the lock from being held while libcurl
            // works.
            jobs.swap(queue_);
        }
        for (auto& job : jobs) {
            auto* t = new Transfer();
            t->job = std::move(job);
            t->easy = curl_easy_init();
            CURL* e = t->easy;
            curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            // Keeps libcurl from using signals for timeouts, which does not suit a program with
            // several threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->job.connectMs);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.totalMs);
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
            curl_easy_setopt(e, CURLOPT_PRIVATE, t);
            if (curl_multi_add_handle(multi, e) == CURLM_OK) {
                active[e] = t;
            } else {
                std::lock_guard<std::mutex> lock(mutex_);
                // A transfer that cannot start still yields a Result, so its callback runs, with
                // code 0.
                done_.push_back(Result{t->job.id, 0, false, "cannot start the transfer", {}});
                curl_easy_cleanup(e);
                delete t;
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // msg does not outlive the removal of its handle, so the handle is copied and the
            // result read before that.
            CURL* e = msg->easy_handle;
            Transfer* t = active[e];
            Result r;
            r.id = t->job.id;
            r.transferOk = msg->data.result == CURLE_OK;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.code);
            if (!r.transferOk) {
                // The buffer can be empty after a failure; the general text for the code then
                // stands in.
                r.error = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
            }
            r.body = std::move(t->body);
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            active.erase(e);
            delete t;
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(std::move(r));
        }
        // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
        // before this call still ends it, so a job queued just now does not wait.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Reached once stop_ is set. These transfers leave no Result, and their handles must be off
    // the multi handle before shutdown cleans it up.
    for (auto& [e, t] : active) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        delete t;
    }
}

void HttpClient::dispatchCompleted() {
    ++dispatches_;
    std::vector<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.empty()) return;
        // Results to hold back move to the front, in order of arrival. A request sent after
        // dispatch 5 has stamp 5: dispatch 6 keeps it (7 > 6), dispatch 7 delivers it. A result
        // whose id is gone lands in the other half and is skipped below.
        auto keep = std::stable_partition(done_.begin(), done_.end(), [this](const Result& r) {
            auto it = pending_.find(r.id);
            // Sent before the previous dispatch began: never in the frame that sent it.
            return it != pending_.end() && it->second.stamp + 2 > dispatches_;
        });
        ready.assign(std::make_move_iterator(keep), std::make_move_iterator(done_.end()));
        done_.erase(keep, done_.end());
    }
    for (auto& r : ready) {
        auto it = pending_.find(r.id);
        if (it == pending_.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second.request);
        // Erased before the callback, which runs without the lock and may itself send or shut
        // down.
        pending_.erase(it);

        RefPtr<HttpResponse> response(new HttpResponse());
        response->release();  // the RefPtr holds the only reference
        response->request_ = request;
        response->code_ = r.code;
        response->succeed_ = r.transferOk && r.code > 0 && r.code < 400;
        // A 404 gives "HTTP status 404"; a transfer that broke off keeps libcurl's message, even
        // if a status had arrived.
        response->error_ = r.transferOk && !response->succeed_ ? "HTTP status " + std::to_string(r.code) : r.error;
        response->body_ = std::move(r.body);

        trace::emit({{"ev", "http-done"}, {"tag", request->getTag()}, {"code", r.code}});
        if (request->getCallback()) request->getCallback()(this, response.get());
    }
}

size_t HttpClient::pendingCount() const { return pending_.size(); }

size_t HttpClient::readyCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Includes results that dispatchCompleted is still holding back.
    return done_.size();
}

void HttpClient::shutdown() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
        // Moved out so that the join happens without mutex_, which the worker needs in order to
        // see stop_. It also leaves worker_ not joinable, which tells the next send to start a new
        // one.
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (multi_) {
            // Only after the join, since the worker uses this handle to its end.
            curl_multi_cleanup(static_cast<CURLM*>(multi_));
            multi_ = nullptr;
        }
        queue_.clear();
        done_.clear();
        stop_ = false;  // a later send starts a new worker
    }
    std::map<uint64_t, Pending> dropped;
    // Swapped out first: releasing requests can destroy targets and callbacks, and code run by
    // that finds pending_ already empty.
    dropped.swap(pending_);
}

}  // namespace engine
