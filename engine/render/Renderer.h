#pragma once
// The GLES2 renderer. Nodes submit geometry already transformed to world points; the renderer
// batches consecutive submissions that share texture, blend and shader into one draw call and
// uploads one vertex buffer per batch. A render target (the frame or a render texture) maps its
// size in points onto its pixels.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Texture2D;
struct Image;

struct Vertex {
    float x, y;          // world points
    uint8_t r, g, b, a;  // premultiplied when the blend expects it
    float u, v;
};

enum class ShaderKind : uint8_t {
    Textured,       // texture × vertex colour
    Colored,        // vertex colour only (texture ignored)
    AlphaTexture,   // vertex colour × texture alpha (glyph atlases)
    // The texture alone: what the renderer draws Textured quads in opaque white with (the same
    // pixels, with no colour to interpolate and multiply for every one of them).
    TexturedUntinted,
};
inline constexpr int kShaderKinds = 4;

// The vertex colour of content whose texels hold premultiplied alpha: premultiplied by the
// opacity for a premultiplying blend, straight for a blend that multiplies by the source alpha
// itself (SRC_ALPHA).
inline Color4B vertexColor(const Color3B& color, uint8_t opacity, const BlendFunc& blend) {
    if (blend.src == gl::SRC_ALPHA) return Color4B{color.r, color.g, color.b, opacity};
    auto scale = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    return Color4B{scale(color.r), scale(color.g), scale(color.b), opacity};
}

struct RenderStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned vertices = 0;
    unsigned picturesLoading = 0;  // submissions left out because their picture was not ready
    // 1 when the frame's start (its clear and first batches) was drawn from the copy kept of an
    // earlier frame that began the same way (see FrameStart.h); the counts above stay those of
    // the batches submitted either way.
    unsigned startCopied = 0;
};

// The pixels a batch is limited to (a scissor rectangle in the target's pixels), if any.
struct PixelClip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelClip&) const = default;
};

// What a submission whose texture is still loading does: wait for the picture (the frame shows
// everything), or leave it out and count it (the frame may then be held back and not shown); its
// decode begins then if it had not.
enum class LoadingPictures : uint8_t { Wait, Skip };

class Renderer {
public:
    // The current renderer, or null when no GL context exists (pure logic tests).
    static Renderer* current();
    // Counts GL contexts: it changes whenever initGL or reloadGL runs, so a GL name made under
    // an older value belongs to a context that is gone.
    static uint32_t contextGeneration();

    Renderer();
    // An offline renderer batches every submission exactly as the GL one does and counts its
    // draw calls, but hands nothing to GL: the engine's own share of a frame, without a driver.
    struct Offline {};
    explicit Renderer(Offline);
    ~Renderer();
    // Compiles shaders and creates buffers; needs a current GL context.
    bool initGL();
    // After a lost context: forget every GL object and create them again.
    void reloadGL();

    // The frame target: the device frame in pixels, the window in points, fill-and-crop viewport.
    void beginFrame(int framePixelsWide, int framePixelsHigh, const Rect& viewportPixels,
                    Size winPoints, uint32_t framebuffer = 0);
    void endFrame();
    void setLoadingPictures(LoadingPictures policy) { loading_ = policy; }
    LoadingPictures loadingPictures() const { return loading_; }
    // Run by endFrame after the frame's last draw: the platform's throttle (a fence, a swap).
    void setFrameEndHook(std::function<void()> hook) { frameEnd_ = std::move(hook); }
    void clear(const Color4F& color);

    // Offscreen targets (render textures) stack over the frame target.
    void pushTarget(uint32_t framebuffer, int pixelsWide, int pixelsHigh, Size points);
    void popTarget();

    // Four vertices per quad, in order bottom-left, bottom-right, top-left, top-right.
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, size_t quadCount,
                   ShaderKind shader = ShaderKind::Textured);
    void drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount,
                       ShaderKind shader = ShaderKind::Textured);
    // The rectangle (0, 0, size) of a space mapped to world points by `toWorld`, in one colour.
    void drawSolidRect(const AffineTransform& toWorld, Size size, Color4B color, const BlendFunc& blend);
    // Draws what is batched so far.
    void flush();
    // Forgets the cached GL state (bound program, texture, blend, target); call after touching
    // GL directly.
    void invalidateState();
    // Call before changing a texture's pixels or filter, or deleting it: draws what is batched,
    // and forgets a kept frame start drawn with it (name 0: a texture about to be created).
    void willChangeTexture(uint32_t name);
    // Whether a frame that begins as the one before may be started from a copy (the default);
    // off, every frame is drawn afresh (for comparing the two).
    void setKeepsFrameStart(bool on);
    // The pixels of a framebuffer, rows top to bottom, after drawing what is batched (RGBA8 as
    // stored; the caller knows whether they are premultiplied). Needs a current GL context.
    Image readPixels(uint32_t framebuffer, int pixelsWide, int pixelsHigh);
    // The size in points and the framebuffer of the target drawn into now.
    Size targetPoints() const;
    // Whether a quad (four world-point vertices) lies wholly outside the target drawn into now,
    // so that drawing it would change no pixel.
    bool isOutsideTarget(const Vertex* quad) const;
    uint32_t targetFramebuffer() const;

    const RenderStats& lastFrameStats() const { return last_; }
    const RenderStats& frameStats() const { return stats_; }

private:
    using Clip = PixelClip;
    bool drawWithOpaqueMiddle(Texture2D* texture, uint32_t name, const BlendFunc& blend, const Vertex* quad,
                              ShaderKind shader);
    void appendQuads(uint32_t name, const BlendFunc& blend, ShaderKind shader, const Vertex* vertices,
                     size_t quadCount, const Clip& clip);
    void unclip();

    struct Impl;
    Impl* impl_;
    RenderStats stats_, last_;
    std::function<void()> frameEnd_;
    LoadingPictures loading_ = LoadingPictures::Wait;
};

}  // namespace engine
