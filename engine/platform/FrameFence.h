#pragma once
// Keeps at most one frame in flight on an EGL context, as a swap chain does: each frame ends
// with a fence, and the CPU waits for the frame before it to finish before going on. Without
// it a software rasteriser queues frames without bound (and their memory with them) while the
// game runs ahead.
//
//   FrameFence fence;
//   fence.attach();             // with the EGL context current
//   ... draw a frame ...;  fence.frameSubmitted();

namespace engine {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Binds to the current EGL display and context. False when there is none or it offers no
    // fences (EGL_KHR_fence_sync); frames are then not throttled.
    bool attach();
    // Waits for the pending frame and lets go of its fence (call while the context is current).
    void detach();
    // Forgets the pending fence without touching EGL (its context is gone).
    void abandon();
    bool isAttached() const { return display_ != nullptr; }

    // Ends a frame: fences it, then waits until the frame before it has finished.
    void frameSubmitted();
    // Waits until every frame submitted so far has finished.
    void waitIdle();

private:
    void wait(void* sync);

    void* display_ = nullptr;
    void* pending_ = nullptr;  // the fence of the last frame
    void* create_ = nullptr;   // eglCreateSyncKHR
    void* destroy_ = nullptr;  // eglDestroySyncKHR
    void* clientWait_ = nullptr;  // eglClientWaitSyncKHR
};

}  // namespace engine
