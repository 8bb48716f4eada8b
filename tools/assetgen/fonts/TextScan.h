#pragma once
// The texts in source files: the string literals of C++ code and the strings of a JSON document,
// as code points.

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// The string literals of C++ source text, decoded (escapes, raw strings, UTF-8); comments and
// character literals are skipped.
std::vector<std::u32string> stringLiterals(std::string_view source);
// Every string of a JSON document: values and object keys.
std::vector<std::u32string> jsonStrings(std::string_view json);
// The code points of UTF-8 text (a bad sequence gives U+FFFD for each of its bytes).
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);

}  // namespace assetgen
