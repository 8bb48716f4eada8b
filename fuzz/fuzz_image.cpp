// Feeds arbitrary bytes to the image decoder (PNG and JPEG, chosen by content).

#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Image image;
    if (image.loadMemory(data, size, "fuzz")) {
        // A decoded picture is whole: every pixel is there.
        if (image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) __builtin_trap();
        image.premultiply();
    }
    return 0;
}
