/*
 * Turns a screen name into one analytics hit and either sends it or, while the endpoint or the
 * tracking id is empty, only records its URL with the shared HTTP client. call_google_analytics
 * reads the settings afresh on each call, has hitUrl and hitQuery build the address, and hands
 * over the request. The answer comes back through onHttpRequestCompleted, which writes it to the
 * log and changes no state.
 */
#include "bridges/GoogleAnalytics.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/services/HttpClient.h"

using namespace engine;

namespace {

constexpr const char* kProductTitle = "Pavolune";
constexpr const char* kApplicationId = "com.zelvaro.pavolune";
constexpr const char* kApplicationVersion = "1.1";

// An empty option counts as not given, so the environment is asked next. getenv returns null for
// an unset variable, and a std::string must not be assigned null, hence the check. With neither
// source set the result is empty, which Settings::complete() takes as missing.
std::string setting(const char* option, const char* environment) {
    std::string value = platform::option(option);
    if (value.empty()) {
        if (const char* env = std::getenv(environment)) value = env;
    }
    return value;
}

}  // namespace

GoogleAnalytics* GoogleAnalytics::create() { return createInit<GoogleAnalytics>(); }

bool GoogleAnalytics::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

GoogleAnalytics::Settings GoogleAnalytics::settings() {
    return {setting("analytics-endpoint", "PAVOLUNE_ANALYTICS_ENDPOINT"),
            setting("analytics-tid", "PAVOLUNE_ANALYTICS_TID")};
}

std::string GoogleAnalytics::applicationName() {
    std::string name;
    // Only blanks are escaped: a title "A B" would give "A%20B", while the present one passes
    // through unchanged.
    for (const char* c = kProductTitle; *c; ++c) {
        if (*c == ' ') {
            name += "%20";
        } else {
            name += *c;
        }
    }
    return name;
}

// The tracking id and the screen name go in unescaped, so both must already be fit for a URL.
std::string GoogleAnalytics::hitQuery(const std::string& trackingId, const std::string& screenName) {
    const Size win = Director::instance().getWinSize();
    // The casts drop any fraction: a window of 1024.5 by 768 gives "1024x768".
    const std::string resolution =
        std::to_string(static_cast<int>(win.width)) + "x" + std::to_string(static_cast<int>(win.height));
    const std::string app = applicationName();
    const std::string clientId = app + trackingId;
    return "?v=1&ul=en-us&t=appview&sr=" + resolution + "&an=" + app + "&a=190918571&tid=" + trackingId +
           "&aid=" + kApplicationId + "&cid=" + clientId + "&_u=.sB&av=" + kApplicationVersion +
           "&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
}

std::string GoogleAnalytics::hitUrl(const std::string& endpoint, const std::string& trackingId,
                                    const std::string& screenName) {
    std::string base = endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/collect" + hitQuery(trackingId, screenName);
}

void GoogleAnalytics::call_google_analytics(const std::string& screenName) {
    const Settings s = settings();
    // Built before the settings are checked, since the record made for an incomplete setup needs
    // the URL too.
    const std::string url = hitUrl(s.endpoint, s.trackingId, screenName);
    HttpClient& client = HttpClient::instance();
    if (!s.complete()) {
        client.record(kRequestTag, url);
        return;
    }
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag(kRequestTag);
    // The lambda holds a bare pointer to this layer and takes no reference of its own.
    request->setResponseCallback(this, [this](HttpClient* sender, HttpResponse* response) {
        onHttpRequestCompleted(sender, response);
    });
    client.send(request);
    // Gives up the reference that came with new. It has to follow send, and the pointer must not
    // be used afterwards.
    request->release();
}

void GoogleAnalytics::onHttpRequestCompleted(HttpClient*, HttpResponse* response) {
    if (!response) return;
    HttpRequest* request = response->getHttpRequest();
    // Without a request the tag is empty: the "completed" line is skipped, but the status is still
    // logged.
    const std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) engine::log("%s completed", tag.c_str());

    const int status = static_cast<int>(response->getResponseCode());
    engine::log("response code: %d", status);
    char statusText[160];
    // Text beyond 159 characters is cut, so a long tag cannot overrun the buffer.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", status, tag.c_str());
    engine::log("response code: %s", statusText);
    if (status == 200) engine::log("Success. Thank You");

    // Checked after the status lines so that a failed request logs its code as well; the body is
    // dumped only on success.
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    // The body goes to the log stream with everything else the game reports: standard output
    // may be carrying the trace.
    const std::vector<char>* body = response->getResponseData();
    // The bytes are copied into a string because the vector has no terminating zero for "%s". A
    // null body logs as empty text.
    const std::string dump = body ? std::string(body->begin(), body->end()) : std::string();
    engine::log("Http Test, dump data: %s", dump.c_str());
}
