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
    // The same without the log line: false with `error` saying why (safe on any thread).
    bool decodeMemory(const uint8_t* data, size_t size, std::string& error);
    // The size a PNG or JPEG file declares, read from its header alone. False when the header is
    // not sound or the file looks cut short (decoding it would fail): whether a decode can
    // succeed is known before any pixel is decoded.
    static bool readSize(const uint8_t* data, size_t size, int& width, int& height);
    void premultiply();
    // Every pixel fully opaque.
    bool isOpaque() const;
    void unpremultiply();
    void flipVertically();
    // Writes a PNG with straight alpha, through a temporary file renamed over the target.
    bool savePng(const std::string& path) const;
    // The same without the log line: false with `error` saying why (empty: nothing to save).
    // Safe on any thread.
    bool writePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
