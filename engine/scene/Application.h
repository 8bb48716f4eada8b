#pragma once
// The application delegate the platform calls at launch and when the app leaves or returns.

namespace engine {

class Application {
public:
    virtual ~Application();
    // The delegate created last (null once it is destroyed).
    static Application* instance();
    // Runs applicationDidFinishLaunching once; 0 when it succeeded.
    int run();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();

private:
    bool launched_ = false;
};

}  // namespace engine
