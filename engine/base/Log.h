#pragma once
// printf-style diagnostic lines: stderr (or the platform log) and the trace ("log" events).

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);
// Replaces where lines go besides the trace (default: stderr). Android installs its log.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
