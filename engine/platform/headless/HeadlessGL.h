#pragma once
// A GL ES 2 context with no window and no display: EGL on Mesa's surfaceless platform (software
// rendering when there is no GPU). The frame is an offscreen framebuffer of the frame size that
// the director draws into; readFrame returns it as an upright image. Like a swap chain it keeps
// at most one frame in flight: every frame the renderer ends is fenced, and the next one waits
// for the frame before it.
//
//   HeadlessGL gl;
//   if (!gl.init(640, 960)) ...;     // also installs its renderer and framebuffer in the director
//   Director::instance().mainLoop(1 / 60.f);
//   Image shot = gl.readFrame();

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/FrameFence.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class HeadlessGL {
public:
    HeadlessGL();
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    // Creates the context, the frame framebuffer and the renderer, and hands the frame size,
    // framebuffer and renderer to the director. False (with a log line) when EGL is unusable.
    bool init(int frameWidth, int frameHeight);
    // A new frame size (the director is told too).
    bool resize(int frameWidth, int frameHeight);
    bool isReady() const { return context_ != nullptr; }

    // The last frame: RGBA rows top to bottom, opaque (alpha 255), at frame resolution.
    Image readFrame();
    // readFrame() written as a PNG.
    bool saveFrame(const std::string& path);

    Renderer& renderer() { return *renderer_; }
    uint32_t framebuffer() const { return framebuffer_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // The driver's own name for itself (e.g. "llvmpipe ...").
    std::string rendererName() const;

    // Simulates a lost context: every GL object is forgotten and made again in a new context.
    bool recreateContext();

private:
    bool createContext();
    // Throttles the renderer's frames with the fence of the current context.
    void attachFence();
    bool createFrame(int w, int h);
    void destroyFrame();
    void destroyContext();

    void* display_ = nullptr;
    void* context_ = nullptr;
    uint32_t framebuffer_ = 0;
    uint32_t colorTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Renderer> renderer_;
    FrameFence fence_;
};

}  // namespace engine
