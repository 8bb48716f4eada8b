// Feeds arbitrary bytes to the bitmap-font reader and looks up what it found.

#include <cstddef>
#include <cstdint>

#include "engine/text/BMFontConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto config = engine::BMFontConfig::parse(reinterpret_cast<const char*>(data), size, &error);
    if (config) {
        long sum = config->lineHeight + config->base;
        for (const auto& [id, c] : config->chars) sum += c.xadvance + config->kerning(id, 'A');
        for (const auto& page : config->pages) sum += long(page.size());
        if (sum == 0x7fffffff) return 1;
    }
    return 0;
}
