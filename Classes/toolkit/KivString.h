#pragma once
// An auto-released string object built from a printf-style format.

#include <string>

#include "engine/base/Ref.h"

class KivString : public engine::Ref {
public:
    static KivString* stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static KivString* create(std::string text);
    const char* fetchstring() const { return text_.c_str(); }
    const std::string& text() const { return text_; }

private:
    KivString() = default;
    std::string text_;
};
