/*
 * Remembers the most recently constructed delegate and lets launching run at most once; a second
 * run returns 0 without launching again.
 */
#include "engine/scene/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::instance() { return g_application; }

int Application::run() {
    if (launched_) return 0;
    launched_ = true;
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace engine
