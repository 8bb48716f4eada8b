// The native half of the JVM host bridge test: loaded by testhost.Host, it makes host calls
// through the engine's bridge and checks the log lines and trace events they leave.

#include <jni.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/HostBridge.h"
#include "engine/services/jni/JniSupport.h"

namespace {

constexpr const char* kHost = "testhost/Host";
// The JNI signature of a method that takes nothing and returns a Host.
constexpr const char* kSelf = "()Ltesthost/Host;";

// Guards `lines`, since the log sink may be called from a thread other than the one reading them.
std::mutex linesMutex;
std::vector<std::string> lines;

// Counts lines, not occurrences: a line that holds the text twice adds one.
size_t linesWith(const std::string& text) {
    std::lock_guard<std::mutex> lock(linesMutex);
    size_t n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

// Collects instead of stopping, so one run reports each failed check. An empty string at the end
// means success.
void expect(std::ostringstream& problems, bool condition, const std::string& what) {
    if (!condition) problems << what << "; ";
}

// Makes all the calls first, then checks what they left. Four of them are meant to fail, each in
// its own way, and must neither stop the calls that follow nor leave an exception pending.
std::string runOnMainThread() {
    auto& bridge = engine::HostBridge::instance();
    std::ostringstream problems;
    expect(problems, bridge.hasHandler(), "the bridge is not routed through JNI");

    bridge.callStaticVoidMethod(kHost, "showMore", kSelf);  // returns an object, dropped
    bridge.callStaticVoidMethod(kHost, "hideMore", "()V");
    bridge.callStaticVoidMethod(kHost, "call_multilang", "(Ljava/lang/String;)V", "3");
    // Characters of two and three UTF-8 bytes, so the text passed to the host is not just ASCII.
    bridge.callStaticVoidMethod(kHost, "call_multilang", "(Ljava/lang/String;)V", "h\xc3\xa9llo \xe2\x9c\x93");
    bridge.setMessageBoxMethod(kHost, "showMessageBox");
    bridge.messageBox("AdColony ad Available", "AdColony ad Available");
    bridge.callStaticVoidMethod(kHost, "nothere", "()V");
    bridge.callStaticVoidMethod("testhost/Nowhere", "showMore", "()V");
    bridge.callStaticVoidMethod(kHost, "hideMore", "()V", "unexpected argument");
    bridge.callStaticVoidMethod(kHost, "fails", "()V");
    bridge.callStaticVoidMethod(kHost, "hideMore", "()V");  // the bridge still works

    expect(problems, linesWith("nothere") == 1, "the missing method was not logged once");
    expect(problems, linesWith("testhost/Nowhere") == 1, "the missing class was not logged once");
    expect(problems, linesWith("does not take") == 1, "the wrong argument count was not logged once");
    expect(problems, linesWith("threw") == 1, "the host exception was not logged once");
    {
        std::lock_guard<std::mutex> lock(linesMutex);
        // Exactly the four failures checked above: the calls that worked must log nothing.
        expect(problems, lines.size() == 4, "unexpected log lines: " + std::to_string(lines.size()));
    }
    std::vector<std::string> methods;
    for (const auto& e : engine::trace::captured()) {
        if (e.value("ev", "") == "host") methods.push_back(e.value("method", ""));
    }
    // Failed calls are traced too, in call order; the second showMore is the one on the missing
    // class. Setting the message box method leaves no event, and the box itself appears as
    // "messageBox", not under the host method's name.
    std::vector<std::string> expected = {"showMore", "hideMore", "call_multilang", "call_multilang", "messageBox",
                                         "nothere", "showMore", "hideMore", "fails", "hideMore"};
    expect(problems, methods == expected, "the trace does not list every call");
    for (const auto& e : engine::trace::captured()) {
        if (e.value("method", "") == "messageBox") {
            expect(problems, e.value("arg", "") == "AdColony ad Available", "the message box text is not traced");
        }
    }
    return problems.str();
}

// A thread started in native code has no Java caller, so a plain JNI class lookup there would use
// the system class loader, which may not know the application's classes. This checks that the
// bridge still finds them.
std::string runOnNativeThread() {
    std::string result;
    std::thread worker([&] {
        JNIEnv* env = engine::jni::getEnv();  // attaches this thread
        if (!env) {
            result = "the native thread could not attach";
            return;
        }
        engine::HostBridge::instance().callStaticVoidMethod(kHost, "showMore", kSelf);
        engine::HostBridge::instance().callStaticVoidMethod(kHost, "hideMore", "()V");
        if (linesWith("not found") != 0) result = "the application class was not found from a native thread";
    });
    // Also what makes `result` readable here without a lock: the worker has finished writing it.
    worker.join();  // the thread detaches as it ends
    return result;
}

}  // namespace

// Runs when the library is loaded, before Host can call run, so the VM and the log sink are in
// place for the first bridge call.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    engine::setLogSink([](const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });
    return JNI_VERSION_1_6;
}

// "thread" picks the native thread check, and any other mode the main one. The problems go back as
// text, empty when there are none.
extern "C" JNIEXPORT jstring JNICALL Java_testhost_Host_run(JNIEnv* env, jclass, jstring mode) {
    std::string which = engine::jni::toString(env, mode);
    {
        std::lock_guard<std::mutex> lock(linesMutex);
        // Lines and events of an earlier run in the same process would upset the exact counts.
        lines.clear();
    }
    engine::trace::clearCaptured();
    engine::trace::setCapture(true);
    std::string problems = which == "thread" ? runOnNativeThread() : runOnMainThread();
    engine::trace::setCapture(false);
    return env->NewStringUTF(problems.c_str());
}
