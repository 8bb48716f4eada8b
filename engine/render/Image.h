#pragma once
// Decoded pixels: RGBA8, rows top to bottom.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A rectangle of pixels: columns x0 to x1 and rows y0 to y1 (rows top to bottom), ends excluded.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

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
    // The largest rectangle whose every pixel is fully opaque (empty when there is none).
    PixelBox largestOpaqueBox() const;
    void unpremultiply();
    void flipVertically();
    // Writes a PNG with straight alpha, through a temporary file renamed over the target.
    bool savePng(const std::string& path) const;
    // Whether a picture whose every pixel is opaque keeps its alpha channel in the file (the
    // game's saved picture does) or is written as RGB (a screenshot: the same pixels read back,
    // a quarter less to compress).
    enum class OpaqueAlpha { Keep, Drop };
    // The same without the log line: false with `error` saying why (empty: nothing to save).
    // Safe on any thread.
    bool writePng(const std::string& path, std::string& error, OpaqueAlpha opaque = OpaqueAlpha::Keep) const;
};

}  // namespace engine
