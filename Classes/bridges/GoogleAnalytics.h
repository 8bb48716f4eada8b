#pragma once
// The screen-view sender: an invisible layer a screen adds as its child and asks to send the
// screen's name once, as one HTTP GET in the analytics measurement protocol (version 1, hit type
// "appview"). Nothing depends on the answer; it is only logged.
//
// The collection endpoint and the tracking id are deployment settings: the command-line options
// --analytics-endpoint URL and --analytics-tid ID, else the environment variables
// PAVOLUNE_ANALYTICS_ENDPOINT and PAVOLUNE_ANALYTICS_TID. Until both are set no request leaves the
// device; the hit is still noted in the trace.

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class GoogleAnalytics : public engine::Layer {
public:
    static GoogleAnalytics* create();
    bool init() override;

    // Builds the hit for the screen name and sends it, tagged "POST test1".
    void call_google_analytics(const std::string& screenName);
    // The completion: logs the tag, the status and the outcome; nothing is retried.
    void onHttpRequestCompleted(engine::HttpClient* sender, engine::HttpResponse* response);

    struct Settings {
        std::string endpoint;  // e.g. "https://host" ("/collect" is appended)
        std::string trackingId;
        bool complete() const { return !endpoint.empty() && !trackingId.empty(); }
    };
    // The settings in force now (options first, then the environment).
    static Settings settings();

    // "Pavolune" with each blank written "%20".
    static std::string applicationName();
    // The query of a hit, from "?v=1" to "&z=185".
    static std::string hitQuery(const std::string& trackingId, const std::string& screenName);
    // endpoint (without a trailing '/') + "/collect" + query.
    static std::string hitUrl(const std::string& endpoint, const std::string& trackingId,
                              const std::string& screenName);

    static constexpr const char* kRequestTag = "POST test1";
};
