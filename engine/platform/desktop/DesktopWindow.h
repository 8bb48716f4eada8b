#pragma once
// The desktop window: SDL2 with an OpenGL ES 2 context, resizable, vsync.
//
// Input is translated into what a phone would deliver: the left mouse button and touch-screen
// fingers are the one touch (in drawable pixels, origin top left), Escape, Backspace and the
// Android Back key are Back, the arrow keys (or a gamepad's motion sensor) tilt, minimising and
// restoring send the app to the background and back, F12 asks for a screenshot.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/Image.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine::platform {

enum class PointerPhase { Began, Moved, Ended, Cancelled };

struct WindowHandlers {
    // x, y: drawable pixels, origin top left.
    std::function<void(PointerPhase, float x, float y)> touch;
    std::function<void()> back;
    // In g, portrait axes (x to the right, y to the top of the device).
    std::function<void(double x, double y, double z)> tilt;
    std::function<void()> background;
    std::function<void()> foreground;
    // The drawable size in pixels changed.
    std::function<void(int width, int height)> resized;
    std::function<void()> screenshot;
    std::function<void()> quit;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window with its GL context made current. False with a message on failure.
    bool open(const std::string& title, int width, int height, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event. With `waitMs` > 0 and no event pending, waits up to that long
    // for one (used while minimised, so the loop does not spin).
    void pollEvents(const WindowHandlers& handlers, int waitMs = 0);
    // Delivers the keyboard tilt again; call once a frame (a held arrow keeps the device tilted).
    void repeatKeyboardTilt(const WindowHandlers& handlers);
    void swap();
    bool hasVsync() const { return vsync_; }

    void drawableSize(int& width, int& height) const;
    // The current back buffer (call after drawing, before swap), rows top to bottom.
    Image readPixels() const;

private:
    void handleKey(int key, bool down, bool repeat, const WindowHandlers& handlers);
    void sendKeyboardTilt(const WindowHandlers& handlers);
    void openControllers();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    int64_t finger_ = -1;  // the finger that owns the touch, -1 none
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool keyboardTilting_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine::platform
