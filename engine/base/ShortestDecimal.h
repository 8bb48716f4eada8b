#pragma once
// A float as the shortest decimal that reads back as the same float, held as a double: 0.2f
// becomes 0.2, not 0.2000000029 (for stored settings and trace values). Non-finite values read 0.

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

inline double shortestDecimal(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[64];
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace engine
