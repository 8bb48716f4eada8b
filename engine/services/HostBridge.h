#pragma once
// Calls into the host: static Java methods named by class, method and JNI signature.
//
// Every call is fire-and-forget and writes a "host" trace event, and that is all a call leaves
// behind without a Java VM (plain desktop and headless runs). Inside a JVM the JNI support
// installs a handler that makes the real call, skipping (with one log line) a class or method it
// cannot find; a call that finds its method logs nothing.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct HostCall {
    std::string className;  // slash form, e.g. "com/example/App"
    std::string method;
    std::string signature;  // e.g. "()V", "(Ljava/lang/String;)V"
    std::vector<std::string> args;  // String arguments, in order
};

class HostBridge {
public:
    static HostBridge& instance();

    void callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature);
    void callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature, const std::string& arg);
    // The host's platform message box.
    void messageBox(const std::string& text, const std::string& title);

    // Where the message box goes in a JVM: a static method taking (text, title).
    void setMessageBoxMethod(const std::string& className, const std::string& method);

    using Handler = std::function<void(const HostCall&)>;
    // Installs the handler that performs calls (null: back to the recorder).
    void setHandler(Handler handler);
    bool hasHandler();

private:
    HostBridge() = default;
    void dispatch(const HostCall& call, const std::string& traceMethod, const std::string* traceArg);

    std::mutex mutex_;
    Handler handler_;
    std::string boxClass_ = "org/pavolune/engine/PavoluneActivity";
    std::string boxMethod_ = "showMessageBox";
};

}  // namespace engine
