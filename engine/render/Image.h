#pragma once
// Decoded pixels: RGBA8, rows top to bottom.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    std::vector<uint8_t> pixels;  // width * height * 4

    // PNG or JPEG by content. False (and a log line naming the file) when it cannot be decoded.
    bool loadFile(const std::string& path);
    bool loadMemory(const uint8_t* data, size_t size, const std::string& nameForLog);
    void premultiply();
    void unpremultiply();
    void flipVertically();
    // Writes a PNG with straight alpha, through a temporary file renamed over the target.
    bool savePng(const std::string& path) const;
};

}  // namespace engine
