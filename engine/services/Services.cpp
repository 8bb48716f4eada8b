/*
 * Fixes the order of the services' work: HTTP completions run before the sound update, and at
 * shutdown requests are dropped before settings are written.
 */
#include "engine/services/Services.h"

#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UserDefault.h"

namespace engine::services {

void frame(float dt) {
    HttpClient::instance().dispatchCompleted();
    AudioEngine::instance().update(dt);
}

void shutdown() {
    HttpClient::instance().shutdown();
    UserDefault::instance().flushIfDirty();
    AudioEngine::instance().end();
}

}  // namespace engine::services
