#pragma once
// A word from outside (an argument, a script token, a value in a file) quoted for an error
// message: at most its first kMaxQuotedBytes bytes, cut at a character boundary, so that a
// megabyte of garbage gives a line a person can read.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kMaxQuotedBytes = 80;

// "'word'", or "'first 80 bytes...'" for a longer word.
std::string quoteWord(std::string_view word);

}  // namespace engine
