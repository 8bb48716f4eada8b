/*
 * Brings up SDL video, an OpenGL ES 2 context and an optional tilt-sensing controller, then turns
 * SDL's event queue into calls on the caller's WindowHandlers. open() has to succeed first:
 * without a window, polling, swapping and reading pixels do nothing. pollEvents() drains the queue
 * and updates the arrow, pointer and minimised flags, which carry over from one call to the next;
 * repeatKeyboardTilt() then works from the arrow flags. Mouse and touch screen share a single
 * touch, and whichever begins first owns it until it ends.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine::platform {
namespace {

constexpr double kStandardGravity = 9.80665;  // m/s² per g
// Half a g along one axis is a lean of 30 degrees, as sin 30° = 0.5.
constexpr double kKeyTilt = 0.5;              // g while an arrow key is held

// Makes one attempt at a window and context under the current driver hint. On failure window is
// null again and error holds SDL's message, so open() can simply try once more.
bool createContext(SDL_Window*& window, SDL_GLContext& context, const std::string& title, int w,
                   int h, std::string& error) {
    // SDL reads these attributes when it creates the window and context, so they come first; the
    // reset keeps a second attempt from inheriting anything.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
        // Lets go of the GL library as well, so that the next attempt loads the one its own driver
        // hint selects.
        SDL_GL_UnloadLibrary();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    return true;
}

}  // namespace

DesktopWindow::~DesktopWindow() { close(); }

bool DesktopWindow::open(const std::string& title, int width, int height, std::string& error) {
    // Opening an open window starts over, with the old context and window released first.
    close();
    // Touch screens deliver fingers; the mouse copies SDL would make of them would touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse of the hint above: a mouse press must not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's Back arrive as the key SDLK_AC_BACK, which handleKey() turns into back().
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                " (without a display, play a script: --headless --script FILE)";
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see is
    // no way to play (unless that driver was asked for by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    // An empty variable counts as unset, so it does not pass for a driver asked for by name.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!wanted || !*wanted) &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0)) {
        error = std::string("no display to open a window on (SDL offers only '") + driver +
                "'); without a display, play a script: --headless --script FILE";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Game controllers are optional: a machine without them (or without udev) plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        log("no game controller support: %s", SDL_GetError());

    // A frame taller or wider than the screen opens smaller, with the same shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The tighter side decides. A 640x960 frame on a usable area of 1366x728 gives min(2.03,
        // 0.72), so it opens at 461x691; a fit of 1 or more leaves the size alone.
        double fit = std::min(usable.w * 0.95 / width, usable.h * 0.95 / height);
        if (fit < 1) {
            width = std::max(1, int(width * fit));
            height = std::max(1, int(height * fit));
        }
    }

    // The vendor's GLES library through EGL first (as the headless renderer does), then an ES
    // profile through the desktop GL driver (GLX), which software rasterisers also offer.
    SDL_GLContext context = nullptr;
    std::string firstError;
    const char* path = "EGL";
    // Set before the window is created, because SDL consults the hint when it loads the GL library
    // for it.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (!createContext(window_, context, title, width, height, firstError)) {
        std::string secondError;
        path = "the desktop GL driver";
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "0");
        if (!createContext(window_, context, title, width, height, secondError)) {
            error = "cannot create an OpenGL ES 2 context (EGL: " + firstError + "; GLX: " +
                    secondError + ")";
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
    }
    context_ = context;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    log("window: %s, %s, through %s", renderer ? renderer : "?", version ? version : "?", path);
    // Acts on the current context, which createContext() has just set. A refusal is not an error:
    // hasVsync() reports it, so the caller knows swap() will not pace the frames.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) log("no vsync: frames are paced by the clock");
    SDL_SetWindowMinimumSize(window_, 160, 240);
    openControllers();
    minimised_ = false;
    return true;
}

// Releases in reverse order of creation: the controller before its subsystem, the context before
// its window. Each handle is nulled and the subsystems go only along with a window, so calling
// this twice, as close() followed by the destructor does, releases nothing twice.
void DesktopWindow::close() {
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Holds at most one controller: the first whose accelerometer can be switched on. With one already
// held, or with controller support not started, it returns at once, so it can be called on every
// device event.
void DesktopWindow::openControllers() {
    if (controller_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The sensor can only be queried on an opened pad, so each candidate is opened and then
        // closed again if it does not qualify.
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
            controller_ = pad;
            log("tilt from the motion sensor of %s", SDL_GameControllerName(pad));
            return;
        }
        SDL_GameControllerClose(pad);
    }
}

// Gives 0x0 without a window, which readPixels() turns into an empty image.
void DesktopWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

Image DesktopWindow::readPixels() const {
    Image image;
    int w = 0, h = 0;
    drawableSize(w, h);
    if (w <= 0 || h <= 0) return image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * size_t(h) * 4);
    // Reads the window's own buffer even if an offscreen framebuffer was bound; the binding is not
    // restored afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL returns the bottom row first.
    image.flipVertically();
    // The window's alpha channel is not part of the picture.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

// Builds a gravity vector of length 1 from the held arrows; opposite arrows cancel. Right alone
// gives (0.5, 0, -0.87), Right and Up give (0.5, 0.5, -0.71), and no arrow gives (0, 0, -1), a
// device lying level. The max() keeps the square root real if kKeyTilt is ever raised above about
// 0.7.
void DesktopWindow::sendKeyboardTilt(const WindowHandlers& handlers) {
    if (!handlers.tilt) return;
    double x = (right_ ? kKeyTilt : 0) - (left_ ? kKeyTilt : 0);
    double y = (up_ ? kKeyTilt : 0) - (down_ ? kKeyTilt : 0);
    double z = -std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
    handlers.tilt(x, y, z);
}

void DesktopWindow::repeatKeyboardTilt(const WindowHandlers& handlers) {
    // Sends nothing while no arrow is held, so a controller's readings are not overwritten with
    // level ones.
    if (keyboardTilting_) sendKeyboardTilt(handlers);
}

// Back and screenshot act once per press, not on release or auto-repeat. Arrows only record their
// state in the switch, then fall out of it to the shared tilt code below.
void DesktopWindow::handleKey(int key, bool down, bool repeat, const WindowHandlers& handlers) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        if (down && !repeat && handlers.back) handlers.back();
        return;
    case SDLK_F12:
        if (down && !repeat && handlers.screenshot) handlers.screenshot();
        return;
    case SDLK_LEFT: left_ = down; break;
    case SDLK_RIGHT: right_ = down; break;
    case SDLK_UP: up_ = down; break;
    case SDLK_DOWN: down_ = down; break;
    default: return;
    }
    // Auto-repeat changes no arrow's state, and repeatKeyboardTilt() already covers a held key.
    if (repeat) return;
    bool any = left_ || right_ || up_ || down_;
    // Held keys tilt every frame; letting go of the last one levels the device once.
    if (any || keyboardTilting_) sendKeyboardTilt(handlers);
    // Updated after the send, as the test above needs the previous state: when the only held arrow
    // is released, any is false but keyboardTilting_ is still true, so the level reading goes out.
    keyboardTilting_ = any;
}

void DesktopWindow::pollEvents(const WindowHandlers& handlers, int waitMs) {
    if (!window_) return;
    int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
    // Mouse positions come in window units, which on a high-density display are not pixels. The
    // minimum of 1 keeps toPixels() from dividing by zero.
    auto refreshScale = [&] {
        SDL_GetWindowSize(window_, &windowW, &windowH);
        drawableSize(drawW, drawH);
        windowW = std::max(windowW, 1);
        windowH = std::max(windowH, 1);
    };
    refreshScale();
    // With a 400x600 window drawn at 800x1200, a click at (100, 150) becomes (200, 300).
    auto toPixels = [&](int x, int y, float& px, float& py) {
        px = float(x) * float(drawW) / float(windowW);
        py = float(y) * float(drawH) / float(windowH);
    };
    auto touch = [&](PointerPhase phase, float x, float y) {
        if (handlers.touch) handlers.touch(phase, x, y);
    };

    SDL_Event e;
    bool first = true;
    while (true) {
        // Only the first call may block; after it the queue is drained without waiting, so waitMs
        // bounds the idle time of the whole poll.
        int got = (first && waitMs > 0) ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e);
        first = false;
        if (!got) break;
        switch (e.type) {
        case SDL_QUIT:
            if (handlers.quit) handlers.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // One hide can raise several events, from the app, minimising and hiding; minimised_
            // lets only the first through, so background() and foreground() strictly alternate.
            if (!minimised_ && handlers.background) handlers.background();
            minimised_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (minimised_ && handlers.foreground) handlers.foreground();
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                if (handlers.quit) handlers.quit();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (!minimised_ && handlers.background) handlers.background();
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            // A minimised window can come back maximised, so this counts as a return too. On a
            // window that was not minimised, these events do nothing.
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (minimised_ && handlers.foreground) handlers.foreground();
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: {
                // The scale is renewed first, so later mouse events in this same poll use the new
                // size. SDL can send both events for one resize, so resized() may be called twice
                // with equal sizes.
                refreshScale();
                if (handlers.resized) handlers.resized(drawW, drawH);
                break;
            }
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The release may go to another window and never arrive here, so the touch is
                // cancelled now. The position is the mouse's even when a finger owned the touch.
                // With both owners cleared, a late release sends no Ended.
                if (mouseDown_ || finger_ >= 0) {
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    float px, py;
                    toPixels(mx, my, px, py);
                    touch(PointerPhase::Cancelled, px, py);
                    mouseDown_ = false;
                    finger_ = -1;
                }
                break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A press while a finger owns the touch is dropped, and so are its moves and release,
            // because mouseDown_ stays false.
            if (!mouseDown_ && finger_ < 0) {
                float px, py;
                toPixels(e.button.x, e.button.y, px, py);
                mouseDown_ = true;
                touch(PointerPhase::Began, px, py);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                float px, py;
                toPixels(e.motion.x, e.motion.y, px, py);
                touch(PointerPhase::Moved, px, py);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) {
                float px, py;
                toPixels(e.button.x, e.button.y, px, py);
                mouseDown_ = false;
                touch(PointerPhase::Ended, px, py);
            }
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored until lifted and put down again. Finger positions are
            // fractions of the window, so they scale by the drawable size directly: 0.5 across 800
            // pixels is 400.
            if (!mouseDown_ && finger_ < 0) {
                finger_ = int64_t(e.tfinger.fingerId);
                touch(PointerPhase::Began, e.tfinger.x * float(drawW), e.tfinger.y * float(drawH));
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ == int64_t(e.tfinger.fingerId))
                touch(PointerPhase::Moved, e.tfinger.x * float(drawW), e.tfinger.y * float(drawH));
            break;
        case SDL_FINGERUP:
            if (finger_ == int64_t(e.tfinger.fingerId)) {
                finger_ = -1;
                touch(PointerPhase::Ended, e.tfinger.x * float(drawW), e.tfinger.y * float(drawH));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(int(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0, handlers);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openControllers();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal, which is an instance id, so it is compared with the held pad's own id;
            // unplugging some other pad changes nothing. If the held one went, another with a
            // motion sensor may take over.
            if (controller_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                openControllers();
            }
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor == SDL_SENSOR_ACCEL && handlers.tilt) {
                // The pad reports the reaction to gravity in m/s² (held level: +Y up, +Z towards
                // the player); the game reads the device's gravity in g on portrait axes.
                const float* d = e.csensor.data;
                // A pad held level reads (0, 9.81, 0) and becomes (0, 0, -1), the same level
                // vector the keyboard sends.
                handlers.tilt(-d[0] / kStandardGravity, d[2] / kStandardGravity,
                              -d[1] / kStandardGravity);
            }
            break;
        default: break;
        }
    }
}

}  // namespace engine::platform
