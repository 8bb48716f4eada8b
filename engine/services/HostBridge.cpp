/*
 * Passes calls meant for the host's Java side to the installed handler, after noting each one in
 * the trace. The public calls pack their arguments into a HostCall and go through dispatch. One
 * mutex guards the handler and the message box target, so they can be changed while other threads
 * make calls.
 */
#include "engine/services/HostBridge.h"

#include "engine/base/Trace.h"

namespace engine {

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

bool HostBridge::hasHandler() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(handler_);
}

void HostBridge::setMessageBoxMethod(const std::string& className, const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    boxClass_ = className;
    boxMethod_ = method;
}

void HostBridge::dispatch(const HostCall& call, const std::string& traceMethod, const std::string* traceArg) {
    nlohmann::ordered_json ev = {{"ev", "host"}, {"method", traceMethod}};
    // A null traceArg leaves "arg" out; an empty string is still written.
    if (traceArg) ev["arg"] = *traceArg;
    trace::emit(ev);

    // The handler is copied and then run with the lock released, so it may call back into the
    // bridge: mutex_ is not recursive.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handler = handler_;
    }
    // Without a handler the trace event is the whole record of the call: a call that is made
    // logs nothing (only a handler that cannot find its class or method logs).
    if (handler) handler(call);
}

void HostBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) {
    dispatch({className, method, signature, {}}, method, nullptr);
}

void HostBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::string& arg) {
    dispatch({className, method, signature, {arg}}, method, &arg);
}

void HostBridge::messageBox(const std::string& text, const std::string& title) {
    HostCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        call = {boxClass_, boxMethod_, "(Ljava/lang/String;Ljava/lang/String;)V", {text, title}};
    }
    // Only the text is traced, under this fixed name whichever method is set.
    dispatch(call, "messageBox", &text);
}

}  // namespace engine
