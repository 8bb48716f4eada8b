/*
 * Formats printf-style text in two passes, one to measure and one to write, into an autoreleased
 * string.
 */
#include "toolkit/KivString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

KivString* KivString::create(std::string text) {
    auto* string = new KivString();
    string->text_ = std::move(text);
    string->autorelease();
    return string;
}

KivString* KivString::stringWithFormat(const char* format, ...) {
    if (!format) return create("");
    va_list args;
    va_start(args, format);
    // Measuring uses up its argument list, so it works on a copy and leaves args fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a formatting error (negative length) gives an empty string.
    if (length > 0) {
        // The measured length leaves out the terminator: "7/10" measures 4 and needs 5 bytes.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return create(std::move(text));
}
