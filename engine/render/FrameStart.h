#pragma once
// The start of a frame that stays the same from one frame to the next. Most scenes clear the
// frame and draw the same full-window background before anything that moves, and the software
// rasteriser fills every pixel of it again each frame, sampling the picture smoothly. When a
// frame begins with the same clear and the same batches (state and geometry, byte for byte) as
// the frame before, the frame as it stands after them is copied into a texture of its size. A
// later frame that begins the same way draws that texture instead: 1:1, with nearest sampling
// and no blending, each pixel on its own texel's centre, so it is the same to the bit and the
// rasteriser's cheapest fill. The copy holds the fewest first batches that cover most of the
// frame (typically the background alone). Its batches are held back until they are known to
// match; at the first that does not, the clear and the ones held are drawn as they would have
// been.
//
// What keeps the copy true: it is taken when the frame holds exactly the clear and those batches;
// it is forgotten when a texture it was drawn with changes or goes (Renderer::willChangeTexture),
// when anything is drawn into a render texture, and when the frame's size or context changes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

// What a batch is drawn with: its kind of geometry, texture, blend, program and clip.
struct BatchState {
    bool triangles = false;
    uint32_t texture = 0;
    BlendFunc blend;
    ShaderKind shader = ShaderKind::Textured;
    PixelClip clip;
    bool operator==(const BatchState&) const = default;
};

// One batch as the renderer hands it to GL: its state and its geometry.
struct BatchView {
    BatchState state;
    const Vertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;
};

class FrameStart {
public:
    // A start is copied once it has stayed the same for this many frames in a row: one that
    // stands still only for moments between moves would have the copy taken, and the rasteriser
    // waited for, again and again for a few frames' use each time.
    static constexpr int kStillFrames = 20;

    // What the renderer does for it.
    class Painter {
    public:
        virtual void clearFrame(const Color4F& color) = 0;
        virtual void drawBatch(const BatchView& batch) = 0;
        // The kept texture over the whole frame, 1:1, without blending.
        virtual void drawKept(uint32_t texture) = 0;
        // The texture bound to unit 0 is no longer the one the painter last bound.
        virtual void textureBindingChanged() = 0;

    protected:
        ~Painter() = default;
    };

    // The frame target: its pixels, the viewport on them, its size in points, its framebuffer.
    struct Geometry {
        int pixelsWide = 0, pixelsHigh = 0;
        int x = 0, y = 0, w = 0, h = 0;
        Size points;
        uint32_t framebuffer = 0;
        bool operator==(const Geometry&) const = default;
    };

    void setEnabled(bool on);
    void beginFrame(const Geometry& geometry);
    // The frame's clear, when it is the first thing the frame does: true when it was taken care
    // of (done, or held back to be drawn from the copy), false when the caller clears (after
    // close: a clear later in the frame ends its start).
    bool opensWith(const Color4F& color, Painter& painter);
    // A batch for the frame target: true when it was taken (held back or in the copy), false
    // when the caller draws it now.
    bool offer(const BatchView& batch, Painter& painter);
    // Nothing more of the frame's start: what is held back is drawn, and, if `mayKeep`, the frame
    // as it stands may be kept for the next frame.
    void close(Painter& painter, bool mayKeep);
    // A texture is about to change or go (0: one is about to be made).
    void willChangeTexture(uint32_t name, Painter& painter);
    // Something is drawn into a render texture: a kept copy may show its old pixels.
    void forgetKept();
    // The GL objects: deleted with the renderer's, or forgotten with a lost context.
    void deleteGL();
    void forgetGL();

private:
    struct Record {
        BatchState state;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        float pixels = 0;  // the target pixels its geometry may touch, at most

        bool matches(const BatchView& batch) const;
        bool operator==(const Record& other) const;
        void assign(const BatchView& batch, float touchedPixels);
        BatchView view() const;
    };
    enum class Phase : uint8_t { Closed, Fresh, Open };

    void record(const BatchView& batch);
    void drawHeld(Painter& painter);
    void keepSeen(Painter& painter);
    bool seenIsKept() const;
    bool capture(Painter& painter);
    float touchedPixels(const BatchView& batch) const;

    bool enabled_ = true;
    Phase phase_ = Phase::Closed;
    Geometry geometry_;
    Color4F clear_;
    bool opened_ = false;        // this frame began with its clear
    bool held_ = false;          // the clear and the batches seen are held back
    bool likePrevious_ = false;  // the batches seen are the previous frame's first ones
    bool keptLastFrame_ = false;
    bool stillNow_ = false;  // this frame's covering start is the frame before's
    int stillFrames_ = 0;    // the frames in a row before this one of which that was true
    bool keptThisFrame_ = false;
    bool broken_ = false;        // the frame cannot be copied: never tried again

    // This frame's first batches and the previous frame's (the storage is reused).
    std::vector<Record> seen_, previous_;
    size_t seenCount_ = 0, seenVertices_ = 0, previousCount_ = 0;
    float seenPixels_ = 0;
    Color4F previousClear_;
    Geometry previousGeometry_;
    bool previousValid_ = false;

    // The copy: the frame after keptClear_ and kept_.
    std::vector<Record> kept_;
    bool keptValid_ = false;
    Color4F keptClear_;
    Geometry keptGeometry_;
    uint32_t texture_ = 0;
    int textureWide_ = 0, textureHigh_ = 0;
};

}  // namespace engine
