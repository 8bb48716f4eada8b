/*
 * Pulls the texts out of C++ source and JSON and converts between UTF-8 and code points.
 * stringLiterals walks the source once, skipping comments and character literals, and collects
 * each string's bytes with its escapes resolved before decoding them. jsonStrings lets the JSON
 * parser do the unescaping and gathers keys as well as values. Both return code points through the
 * same decodeUtf8, which replaces broken input instead of failing.
 */
#include "fonts/TextScan.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

// The value's size picks one to four bytes, six bits in each byte after the first: U+20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

namespace {

// The -1 also tells readEscape where the digits of an escape end.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One escape after a backslash at `at` (pointing past it); appends its bytes, returns the end.
size_t readEscape(std::string_view s, size_t at, std::string& bytes) {
    if (at >= s.size()) return at;
    const char c = s[at];
    // The two strings run in parallel: the letter at position k stands for the value at position
    // k, so they must be edited together.
    static const std::string_view kSimple = "ntrabfv\\'\"?";
    static const std::string_view kValues = "\n\t\r\a\b\f\v\\'\"?";
    if (size_t k = kSimple.find(c); k != std::string_view::npos) {
        bytes.push_back(kValues[k]);
        return at + 1;
    }
    if (c == 'x' || c == 'u' || c == 'U') {
        const size_t most = c == 'x' ? 2 : c == 'u' ? 4 : 8;
        size_t end = at + 1;
        uint32_t v = 0;
        while (end < s.size() && end - at - 1 < most && hexValue(s[end]) >= 0) v = v * 16 + uint32_t(hexValue(s[end++]));
        if (c == 'x') bytes.push_back(char(v));
        else appendUtf8(bytes, char32_t(v));
        return end;
    }
    if (c >= '0' && c <= '7') {
        // Octal escapes take at most three digits: \101 is 65, the letter A.
        size_t end = at;
        unsigned v = 0;
        while (end < s.size() && end - at < 3 && s[end] >= '0' && s[end] <= '7') v = v * 8 + unsigned(s[end++] - '0');
        bytes.push_back(char(v));
        return end;
    }
    // Any other character stands for itself. A backslash at the end of a line lands here too, so
    // the literal carries on over the line break.
    bytes.push_back(c);
    return at + 1;
}

// A raw string R"delim( ... )delim" starting at its quote; appends its bytes, returns the end.
size_t readRaw(std::string_view s, size_t quote, std::string& bytes) {
    // The text between the quote and the bracket is the delimiter, and only ")" + delimiter +
    // quote ends the string: R"x(a)b)x" yields a)b. Without an end the rest of the input is
    // consumed and nothing is added.
    const size_t open = s.find('(', quote + 1);
    if (open == std::string_view::npos) return s.size();
    std::string close(1, ')');
    close.append(s.substr(quote + 1, open - quote - 1));
    close.push_back('"');
    const size_t end = s.find(close, open + 1);
    if (end == std::string_view::npos) return s.size();
    bytes.append(s.substr(open + 1, end - open - 1));
    return end + close.size();
}

// Whether the quote at `at` opens a raw string (R, u8R, LR, uR, UR right before it).
bool isRawStringQuote(std::string_view s, size_t at) {
    if (at == 0 || s[at - 1] != 'R') return false;
    // Walks back over the whole identifier, so that a name merely ending in R does not count: for
    // BAR the prefix is "BA", which is refused.
    size_t start = at - 1;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(s[start - 1])) || s[start - 1] == '_')) --start;
    const std::string_view prefix = s.substr(start, at - 1 - start);
    return prefix.empty() || prefix == "u8" || prefix == "L" || prefix == "u" || prefix == "U";
}

}  // namespace

// A bad lead byte, a bad continuation or a cut-off sequence yields U+FFFD and moves on by one byte
// only, so reading recovers at the next valid character: C3 41 gives U+FFFD and then A.
std::u32string decodeUtf8(std::string_view text) {
    static const unsigned char kLeadMask[4] = {0x7F, 0x1F, 0x0F, 0x07};
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        bool ok = extra >= 0 && i + size_t(extra) < text.size();
        char32_t cp = ok ? c & kLeadMask[extra] : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : char32_t(0xFFFD));
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

// Comments are tested before quotes, so an apostrophe in a comment opens nothing; a // inside a
// string is consumed along with the string and starts no comment.
std::vector<std::u32string> stringLiterals(std::string_view s) {
    std::vector<std::u32string> literals;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            i += 2;
        } else if (s[i] == '\'') {
            // A character literal (a digit separator 1'000 reads as one too: harmless here).
            for (++i; i < s.size() && s[i] != '\'' && s[i] != '\n'; ++i)
                if (s[i] == '\\') ++i;
            ++i;
        } else if (s[i] == '"') {
            std::string bytes;
            if (isRawStringQuote(s, i)) {
                i = readRaw(s, i, bytes);
            } else {
                // A line break also ends the literal, so a stray quote spoils no more than its own
                // line.
                for (++i; i < s.size() && s[i] != '"' && s[i] != '\n';) {
                    if (s[i] == '\\') i = readEscape(s, i + 1, bytes);
                    else bytes.push_back(s[i++]);
                }
                ++i;
            }
            // Decoding waits for the whole literal, because one character's bytes may come from
            // several escapes.
            literals.push_back(decodeUtf8(bytes));
        } else {
            ++i;
        }
    }
    return literals;
}

// Walks the tree with its own stack instead of recursion, so the texts do not come out in document
// order. Malformed JSON makes the parser throw.
std::vector<std::u32string> jsonStrings(std::string_view json) {
    std::vector<std::u32string> texts;
    std::vector<nlohmann::json> pending{nlohmann::json::parse(json)};
    while (!pending.empty()) {
        nlohmann::json node = std::move(pending.back());
        pending.pop_back();
        if (node.is_string()) texts.push_back(decodeUtf8(node.get<std::string>()));
        if (node.is_object())
            for (auto& [key, value] : node.items()) {
                texts.push_back(decodeUtf8(key));
                pending.push_back(value);
            }
        if (node.is_array())
            for (auto& value : node) pending.push_back(value);
    }
    return texts;
}

}  // namespace assetgen
