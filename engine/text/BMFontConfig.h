#pragma once
// The text form of the AngelCode bitmap font format (.fnt): info, common, page, chars, char,
// kernings and kerning lines. Parsed configurations are cached by file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFontChar {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

class BMFontConfig {
public:
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr int kMaxPages = 16;

    // Parses the text; nothing (with the reason in `error`) when it is malformed or truncated.
    static std::optional<BMFontConfig> parse(const char* text, size_t size, std::string* error = nullptr);
    // The cached configuration of a file, read through the file utilities. Null, with one log
    // line naming the file, when it is missing or malformed.
    static std::shared_ptr<const BMFontConfig> load(const std::string& file);
    static void purgeCache();

    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // page files by id, relative to the .fnt file
    std::unordered_map<uint32_t, BMFontChar> chars;
    std::unordered_map<uint64_t, int> kernings;  // (first << 32 | second) -> amount

    const BMFontChar* find(uint32_t id) const {
        auto it = chars.find(id);
        return it == chars.end() ? nullptr : &it->second;
    }
    int kerning(uint32_t first, uint32_t second) const {
        auto it = kernings.find((uint64_t(first) << 32) | second);
        return it == kernings.end() ? 0 : it->second;
    }
};

}  // namespace engine
