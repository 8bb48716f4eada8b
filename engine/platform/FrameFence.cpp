/*
 * Looks up the EGL fence functions at run time and keeps one fence in hand: each new one takes the
 * place of pending_ before the one it replaces is waited on and destroyed. A non-null display_ is
 * what marks the object as attached, so after a failed attach() the per-frame calls return at
 * once.
 */
#include "engine/platform/FrameFence.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    // A hit counts only as a whole space-separated word: a longer name that merely starts with
    // this one is skipped and the search goes on.
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

FrameFence::~FrameFence() { abandon(); }

bool FrameFence::attach() {
    abandon();
    EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY || eglGetCurrentContext() == EGL_NO_CONTEXT) return false;
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync")) {
        log("frames: EGL offers no fences; frames are not throttled");
        return false;
    }
    create_ = reinterpret_cast<void*>(eglGetProcAddress("eglCreateSyncKHR"));
    destroy_ = reinterpret_cast<void*>(eglGetProcAddress("eglDestroySyncKHR"));
    clientWait_ = reinterpret_cast<void*>(eglGetProcAddress("eglClientWaitSyncKHR"));
    if (!create_ || !destroy_ || !clientWait_) return false;
    // Set last, once all three functions are found, so wait() can rely on them whenever display_
    // is set.
    display_ = display;
    return true;
}

void FrameFence::detach() {
    waitIdle();
    abandon();
}

void FrameFence::abandon() {
    pending_ = nullptr;
    display_ = nullptr;
}

void FrameFence::wait(void* sync) {
    auto clientWait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(clientWait_);
    auto destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(destroy_);
    clientWait(display_, sync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
    destroy(display_, sync);
}

void FrameFence::frameSubmitted() {
    if (!display_) return;
    auto create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(create_);
    EGLSyncKHR sync = create(display_, EGL_SYNC_FENCE_KHR, nullptr);
    // Submitted now, so the frame is drawn while the game computes the next one.
    glFlush();
    // After frame 3 this waits for frame 2's fence; after the first frame there is nothing to wait
    // for. A fence that could not be made leaves the slot empty.
    void* previous = pending_;
    pending_ = sync == EGL_NO_SYNC_KHR ? nullptr : sync;
    if (previous) wait(previous);
}

void FrameFence::waitIdle() {
    if (!display_ || !pending_) return;
    void* sync = pending_;
    pending_ = nullptr;
    wait(sync);
}

}  // namespace engine
