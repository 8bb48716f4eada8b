#pragma once
// A GL texture with premultiplied alpha. Content size equals pixel size (render targets set it
// to their size in points).
//
// A texture from a file may still be loading: its size is known at once (from the file's
// header), its pixels are decoded off the game thread and uploaded when they are ready — within a
// frame's upload budget, or at once when the texture is drawn first.
//
// A lost GL context is survivable: every live texture is listed, and when the renderer creates
// its GL objects again each one gets a fresh name and its pixels back — decoded again from its
// source file, refilled by its restorer (render targets, text), or else left transparent.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/ImageLoader.h"

namespace engine {

struct Image;

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;
    // Uploads the image (premultiplying it first when needed: a copy, or in place when the image
    // is handed over).
    bool initWithImage(const Image& image);
    bool initWithImage(Image&& image);
    // An empty (transparent) RGBA8 texture (for render targets).
    bool initEmpty(int pixelsWide, int pixelsHigh);
    // A coverage texture (alpha only, one byte a pixel, rows top to bottom): text, drawn with the
    // glyph shader, which reads alpha alone.
    bool initWithCoverage(const uint8_t* coverage, int pixelsWide, int pixelsHigh);
    // A texture of this size whose pixels the job is decoding.
    void initLoading(int pixelsWide, int pixelsHigh, ImageLoader::Ticket job);

    bool isLoading() const { return static_cast<bool>(loading_); }
    // A loading texture whose pixels are decoded (or found undecodable): its upload waits for a
    // frame with time to spare, or for the frame that draws it.
    bool isDecoded() const;
    // Waits for the pixels of a loading texture and uploads them. False when they cannot be
    // decoded: the texture then stays empty, after one log line and a "missing" trace event.
    bool finishLoading();
    // Uploads the textures whose pixels are decoded, oldest first, until `budgetSeconds` have
    // passed (one at least). Game thread, once a frame.
    static void uploadDecoded(double budgetSeconds);
    // How many textures are still loading.
    static size_t loadingCount();
    // Has the background workers decode a loading texture whose decode was put off.
    void startLoading();

    // 0 while no GL context exists.
    uint32_t getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return contentSize_; }
    // Texture rectangles of sprites are measured in this size.
    void setContentSize(const Size& size) { contentSize_ = size; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every texel fully opaque (known once the pixels are uploaded): drawn opaque, it needs no
    // blending.
    bool isOpaque() const { return opaque_; }
    // The largest fully opaque rectangle of its texels (rows top to bottom), known for the
    // larger pictures decoded in the background: the renderer draws it without blending. Empty
    // when not known.
    const PixelBox& opaqueBox() const { return opaqueBox_; }
    // Smooth (linear) by default; nearest for pixel-exact tests.
    void setAntiAlias(bool on);
    bool isAntiAlias() const { return antiAlias_; }
    size_t memoryBytes() const { return size_t(width_) * size_t(height_) * (alphaOnly_ ? 1 : 4); }

    // The decoded file, used to restore the pixels after a lost context.
    void setSourceFile(const std::string& path) { source_ = path; }
    const std::string& getSourceFile() const { return source_; }
    // Refills a texture whose pixels come from elsewhere; called after a lost context, when the
    // texture already has a fresh, transparent GL texture of its old size.
    void setRestorer(std::function<void(Texture2D&)> restorer) { restorer_ = std::move(restorer); }
    // Replaces the pixels (same size or not) of an existing texture.
    bool update(const Image& image) { return initWithImage(image); }
    bool update(Image&& image) { return initWithImage(std::move(image)); }

    // Gives every texture made under an older GL context a new name and its pixels back.
    static void restoreAll();
    // How many textures are alive.
    static size_t liveCount();

private:
    bool upload(const uint8_t* premultipliedRGBA, int w, int h);
    void applyFilter();
    bool restore();

    uint32_t name_ = 0;
    uint32_t generation_ = 0;  // the context generation name_ belongs to
    int width_ = 0;
    int height_ = 0;
    Size contentSize_;
    bool antiAlias_ = true;
    bool alphaOnly_ = false;
    bool opaque_ = false;
    PixelBox opaqueBox_;
    std::string source_;
    std::function<void(Texture2D&)> restorer_;
    ImageLoader::Ticket loading_;
    uint64_t loadOrder_ = 0;
    Texture2D* prev_ = nullptr;  // the list of live textures
    Texture2D* next_ = nullptr;
};

}  // namespace engine
