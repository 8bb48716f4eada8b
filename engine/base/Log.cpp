/*
 * Formats a line, strips its trailing line breaks and sends it to one output, then to the trace.
 * The output is the installed sink, or the platform's default when there is none; one mutex guards
 * both the choice and the writing.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/Trace.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
};

LogState& logState() {
    static LogState* s = new LogState();  // never destroyed: lines may be logged during exit
    return *s;
}

}  // namespace

void logv(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // real formatting.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // One extra byte holds the terminator: "abc" needs 4, and the assignment below takes 3.
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();

    LogState& s = logState();
    {
        // Held while the sink runs, so a sink must not call log() or setLogSink() itself: this
        // mutex cannot be locked twice by one thread.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.sink) {
            s.sink(text);
        } else {
#if defined(__ANDROID__)
            // An app's stderr goes nowhere: the lines go to the platform log.
            __android_log_write(ANDROID_LOG_INFO, "pavolune", text.c_str());
#else
            std::fprintf(stderr, "%s\n", text.c_str());
#endif
        }
    }
    trace::emit({{"ev", "log"}, {"text", text}});
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An empty function brings the default output back.
    s.sink = std::move(sink);
}

}  // namespace engine
