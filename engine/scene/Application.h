#pragma once
// The application delegate the platform calls at launch and when the app leaves or returns.

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    static Application* instance();
    // Runs applicationDidFinishLaunching once.
    int run();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace engine
