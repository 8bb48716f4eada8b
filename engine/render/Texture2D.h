#pragma once
// A GL texture with premultiplied alpha. Content size equals pixel size.

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

struct Image;

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;
    // Uploads the image (premultiplying it first when needed).
    bool initWithImage(const Image& image);
    // An empty RGBA8 texture (for render targets).
    bool initEmpty(int pixelsWide, int pixelsHigh);

    uint32_t getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool hasPremultipliedAlpha() const { return true; }
    // Smooth (linear) by default; nearest for pixel-exact tests.
    void setAntiAlias(bool on);

private:
    uint32_t name_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
