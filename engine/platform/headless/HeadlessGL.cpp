/*
 * Gives the renderer an OpenGL ES 2 context without a window, through Mesa's surfaceless EGL
 * platform, and a texture-backed framebuffer to draw into. init() makes the context, the
 * renderer's objects, the frame and the fence in that order; resize() replaces the frame alone,
 * and recreateContext() rebuilds everything after dropping the context. createFrame() hands the
 * size, framebuffer and renderer to the Director, and the destructor takes the last two back. GL
 * objects can be deleted only while their context is current, which fixes the order of each
 * teardown.
 */
#include "engine/platform/headless/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

// GL drivers may keep allocations alive until the process ends; leak checking in sanitised
// builds ignores allocations made inside the GL and EGL libraries only (a program may still
// install its own list).
#if defined(__SANITIZE_ADDRESS__)
#define PAVOLUNE_LSAN_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAVOLUNE_LSAN_HOOK 1
#endif
#endif
#ifdef PAVOLUNE_LSAN_HOOK
// The leak checker calls this function by name. Being weak, it gives way to a definition in the
// program itself.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\n"
           "leak:libEGL.so\n"
           "leak:libGLESv2\n"
           "leak:libGLX\n"
           "leak:libglapi\n"
           "leak:_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}
#endif

namespace engine {
namespace {

// Matches whole words in a space-separated list. A bare strstr() would find "EGL_KHR_surfaceless"
// inside "EGL_KHR_surfaceless_context". A null list counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

HeadlessGL::HeadlessGL() : renderer_(std::make_unique<Renderer>()) {}

HeadlessGL::~HeadlessGL() {
    Director& director = Director::instance();
    // Another instance may have installed its own renderer since, and that one must stay. Clearing
    // ours first leaves the Director no pointer to a destroyed object.
    if (director.getRenderer() == renderer_.get()) {
        director.setRenderer(nullptr);
        director.setFrameFramebuffer(0);
    }
    if (context_) {
        fence_.detach();
        destroyFrame();
        renderer_.reset();  // deletes its GL objects while the context is still current
        destroyContext();
    }
}

bool HeadlessGL::createContext() {
    // Only consulted by the plain eglGetDisplay; set for any library that asks.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    // Asked without a display, EGL lists its client extensions, or returns null when it does not
    // support the query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        log("headless: EGL offers no surfaceless platform (Mesa's EGL is needed)");
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("headless: eglGetPlatformDisplayEXT is missing");
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("headless: cannot initialise the surfaceless EGL display (0x%x)", unsigned(eglGetError()));
        return false;
    }
    // Stored before the remaining steps because destroyContext() does nothing while display_ is
    // null; each later failure relies on it for cleanup.
    display_ = display;
    // This extension is what allows a context to be made current with EGL_NO_SURFACE.
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        log("headless: EGL_KHR_surfaceless_context is not supported");
        destroyContext();
        return false;
    }
    // eglCreateContext() makes a context for the API bound to the calling thread, so this has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("headless: EGL cannot bind OpenGL ES");
        destroyContext();
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match, so the count is tested as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        // The second try drops the colour sizes and the pbuffer demand. That is enough because
        // drawing goes to the texture made in createFrame(), not to a surface of this config.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                                     EGL_NONE};
        if (!eglChooseConfig(display, anyAttribs, &config, 1, &count) || count < 1) {
            log("headless: no EGL config renders OpenGL ES 2");
            destroyContext();
            return false;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        log("headless: cannot create an OpenGL ES 2 context (0x%x)", unsigned(eglGetError()));
        destroyContext();
        return false;
    }
    // Stored before it is made current, so that a failure there still destroys it.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        log("headless: cannot make the context current (0x%x)", unsigned(eglGetError()));
        destroyContext();
        return false;
    }
    return true;
}

// Works from whatever stage createContext() reached: without a display it returns, without a
// context it only releases the thread.
void HeadlessGL::destroyContext() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // A context destroyed while current lives on until it is released, so it is unbound first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    context_ = nullptr;
    // The display stays initialised for the life of the process: every instance shares it, and
    // terminating it would unload the driver only to load it again for the next context.
    eglReleaseThread();
    display_ = nullptr;
}

// The members and the Director change only once the framebuffer is complete. On failure the new
// objects are deleted and the fields stay as they were.
bool HeadlessGL::createFrame(int w, int h) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (w <= 0 || h <= 0 || w > maxTexture || h > maxTexture) {
        log("headless: a frame of %d x %d is not possible (at most %d)", w, h, int(maxTexture));
        return false;
    }
    // A texture colour attachment: RGBA8 is always renderable that way in GL ES 2.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, which this texture has none of, and GL ES 2
    // allows only clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("headless: the %d x %d frame framebuffer is incomplete (0x%x)", w, h, unsigned(status));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
        return false;
    }
    glViewport(0, 0, w, h);
    // Texture memory starts undefined; after the clear, a frame read before any drawing is opaque
    // black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    framebuffer_ = fbo;
    colorTexture_ = texture;
    width_ = w;
    height_ = h;
    // The bindings, viewport and clear colour were changed directly above, so the renderer must
    // not go by what it remembers of them.
    renderer_->invalidateState();

    Director& director = Director::instance();
    director.setFrameSize(w, h);
    director.setFrameFramebuffer(fbo);
    director.setRenderer(renderer_.get());
    return true;
}

void HeadlessGL::destroyFrame() {
    if (framebuffer_) {
        GLuint fbo = framebuffer_;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
    }
    if (colorTexture_) {
        GLuint texture = colorTexture_;
        glDeleteTextures(1, &texture);
    }
    // With the ids at zero a second call does nothing, and resize() and readFrame() can tell that
    // there is no frame.
    framebuffer_ = colorTexture_ = 0;
}

bool HeadlessGL::init(int frameWidth, int frameHeight) {
    // On an instance that already has a context, init() only changes the frame size.
    if (context_) return resize(frameWidth, frameHeight);
    if (!createContext()) return false;
    if (!renderer_->initGL() || !createFrame(frameWidth, frameHeight)) {
        fence_.abandon();
        destroyFrame();
        // Leaves renderer_ non-null, so init() can be tried again after the failure.
        renderer_ = std::make_unique<Renderer>();  // the failed one deletes its objects now
        destroyContext();
        return false;
    }
    attachFence();
    return true;
}

// Called once per context, by init() and again by recreateContext(). The hook holds this, and the
// renderer that keeps it belongs to the same object.
void HeadlessGL::attachFence() {
    fence_.attach();
    renderer_->setFrameEndHook([this] { fence_.frameSubmitted(); });
}

bool HeadlessGL::resize(int frameWidth, int frameHeight) {
    if (!context_) return false;
    // The same size keeps the frame and its pixels. The framebuffer test matters after a failed
    // resize, when the size may match but no frame exists.
    if (frameWidth == width_ && frameHeight == height_ && framebuffer_) return true;
    // What the renderer still holds belongs to the old frame, so it is submitted before that frame
    // is deleted.
    renderer_->flush();
    destroyFrame();
    return createFrame(frameWidth, frameHeight);
}

bool HeadlessGL::recreateContext() {
    if (!context_) return false;
    const int w = width_, h = height_;
    // Everything made in the old context goes with it, undeleted, as on a real loss.
    framebuffer_ = colorTexture_ = 0;
    // Comes while the old context is still current.
    fence_.detach();
    auto display = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    context_ = nullptr;
    // context_ is already null, so this only releases the thread and clears display_, which
    // createContext() sets again.
    destroyContext();
    if (!createContext()) return false;
    // Needs the new context current, and comes before createFrame(), the same order as in init().
    renderer_->reloadGL();
    attachFence();
    return createFrame(w, h);
}

Image HeadlessGL::readFrame() {
    if (!context_ || !framebuffer_) return Image();
    Image image = renderer_->readPixels(framebuffer_, width_, height_);
    // What a screen shows of the frame is its colour; the frame itself is opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    // The colours are not divided by the old alpha: (64, 32, 0, 128) becomes (64, 32, 0, 255). At
    // full alpha, premultiplied and straight values are the same numbers.
    image.premultiplied = false;
    return image;
}

bool HeadlessGL::saveFrame(const std::string& path) {
    Image image = readFrame();
    // readFrame() returns an empty image when there is no context or frame, which counts as a
    // failed save.
    if (image.pixels.empty()) {
        log("headless: no frame to save into %s", path.c_str());
        return false;
    }
    return image.savePng(path);
}

std::string HeadlessGL::rendererName() const {
    if (!context_) return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString() may return null, which a std::string cannot be built from.
    return name ? name : "";
}

}  // namespace engine
