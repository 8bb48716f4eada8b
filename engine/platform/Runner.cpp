#include "engine/platform/Runner.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/FrameFence.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/harness/Harness.h"
#include "engine/platform/harness/Monkey.h"
#include "engine/platform/harness/Script.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Services.h"

namespace engine::platform {
namespace {

std::string programName(const char* argv0) {
    if (!argv0 || !*argv0) return "pavolune";
    return std::filesystem::path(argv0).filename().string();
}

int usageError(const std::string& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), message.c_str(), usage(program).c_str());
    return 2;
}

std::string screenshotName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = std::string("pavolune-") + stamp;
    std::string path = (std::filesystem::path(shotsFolder()) / (base + ".png")).string();
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = (std::filesystem::path(shotsFolder()) / (base + "-" + std::to_string(n) + ".png")).string();
    return path;
}

TouchPhase toTouchPhase(PointerPhase phase) {
    switch (phase) {
    case PointerPhase::Began: return TouchPhase::Began;
    case PointerPhase::Moved: return TouchPhase::Moved;
    case PointerPhase::Ended: return TouchPhase::Ended;
    case PointerPhase::Cancelled: return TouchPhase::Cancelled;
    }
    return TouchPhase::Cancelled;
}

// The frame period the display refreshes at (vsync), 1/60 s when unknown.
double displayPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(index, 0), &mode) == 0 && mode.refresh_rate >= 30)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

int runWindow(const Options& options) {
    std::string error;
    if (!configureServices(options, error) || !checkGameAssets(options.start, error)) {
        std::fprintf(stderr, "pavolune: %s\n", error.c_str());
        return 2;
    }
    setHeadless(false);

    DesktopWindow window;
    if (!window.open("Pavolune", options.frameWidth, options.frameHeight, error)) {
        std::fprintf(stderr, "pavolune: %s\n", error.c_str());
        closeServices();
        return 1;
    }
    int drawW = 0, drawH = 0;
    window.drawableSize(drawW, drawH);
    if (drawW <= 0 || drawH <= 0) {
        drawW = options.frameWidth;
        drawH = options.frameHeight;
    }

    auto renderer = std::make_unique<Renderer>();
    if (!renderer->initGL()) {
        std::fprintf(stderr, "pavolune: the renderer cannot start on this GL context\n");
        window.close();
        closeServices();
        return 1;
    }
    Director& director = Director::instance();
    director.setRenderer(renderer.get());
    director.setFrameFramebuffer(0);
    director.setFrameSize(drawW, drawH);
    director.setHoldingFrames(true);  // the screen keeps the last frame while pictures load
    InputDispatcher::instance().install();
    AudioEngine::instance().useDeviceBackend();

    if (!startGame(drawW, drawH, options.start, error)) {
        std::fprintf(stderr, "pavolune: %s\n", error.c_str());
        endGame();
        director.setRenderer(nullptr);
        renderer.reset();
        window.close();
        closeServices();
        return 2;
    }

    bool quit = false;
    bool wantShot = false;
    InputDispatcher& input = InputDispatcher::instance();
    WindowHandlers handlers;
    handlers.touch = [&](PointerPhase phase, float x, float y) { input.postTouch(toTouchPhase(phase), x, y); };
    handlers.back = [&] { input.postBack(); };
    handlers.tilt = [&](double x, double y, double z) { input.postAcceleration(x, y, z); };
    handlers.background = [&] { input.postEnterBackground(); };
    handlers.foreground = [&] { input.postEnterForeground(); };
    handlers.resized = [&](int w, int h) {
        if (w <= 0 || h <= 0) return;
        Size old = director.getFrameSize();
        if (int(old.width) == w && int(old.height) == h) return;
        director.setFrameSize(w, h);
        log("window frame %dx%d", w, h);
    };
    handlers.screenshot = [&] { wantShot = true; };
    handlers.quit = [&] { quit = true; };
    director.setAfterDrawHook([&] {
        if (!wantShot || director.isFrameHeld()) return;
        wantShot = false;
        std::string path = screenshotName();
        Image frame = window.readPixels();
        if (frame.savePng(path))
            log("screenshot %s", path.c_str());
        else
            log("cannot write the screenshot %s", path.c_str());
    });

    using Clock = std::chrono::steady_clock;
    const double period = displayPeriod(nullptr);
    FramePacer pacer(period, window.hasVsync());
    // On an EGL context a fence per frame also holds a driver that queues swaps to one frame.
    FrameFence fence;
    fence.attach();
    auto last = Clock::now();
    // The game is over when it asks to quit, or when its last scene is popped.
    while (!quit && !quitRequested() && !director.hasEnded()) {
        // While in the background only the input pump runs: wait for events instead of spinning.
        window.pollEvents(handlers, director.isAnimating() ? 0 : 50);
        if (quit) break;
        window.repeatKeyboardTilt(handlers);

        const auto frameStart = Clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // A display-locked loop steps by the refresh period exactly, so motion is even; a stall
        // (a dragged window, a slow frame) is clamped so the game never jumps far ahead.
        if (std::abs(dt - period) < period * 0.25) dt = period;
        dt = std::clamp(dt, 0.0, 0.1);

        bool animating = director.isAnimating();
        services::frame(animating ? float(dt) : 0.f);
        director.mainLoop(float(dt));
        if (!animating) {
            pacer.restart();
            continue;
        }
        // At most one frame in flight; without a working vsync the pacer holds the frame to its
        // period. A frame held back while its pictures load is not shown.
        if (!director.isFrameHeld()) window.swap();
        fence.frameSubmitted();
        std::this_thread::sleep_until(pacer.frameDone(frameStart, Clock::now()));
    }

    fence.detach();
    director.setAfterDrawHook(nullptr);
    director.setHoldingFrames(false);
    endGame();
    // GL objects go while their context is still current.
    TextureCache::instance().removeAllTextures();
    director.setRenderer(nullptr);
    renderer.reset();
    window.close();
    closeServices();
    return 0;
}

int runHeadless(const Options& options, const harness::Script& script) {
    harness::Harness player;
    if (!player.start(options)) {
        std::fprintf(stderr, "pavolune: %s\n", player.error().c_str());
        return player.failedOnOptions() ? 2 : 1;
    }
    int status = 0;
    if (options.monkey) {
        harness::Monkey monkey(player, options.effectiveSeed(), options.start);
        status = monkey.run(options.monkey);
        // Standard error: the trace may be on standard output.
        std::fprintf(stderr, "pavolune: monkey: %s\n", monkey.summary().c_str());
        if (status != 0) std::fprintf(stderr, "pavolune: %s\n", monkey.error().c_str());
    } else {
        status = player.run(script);
        if (status != 0) std::fprintf(stderr, "pavolune: %s\n", player.error().c_str());
    }
    player.stop();
    return status;
}

}  // namespace

int runMain(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
    // Big buffers (decoded pictures and sounds) get mappings of their own and go back to the
    // system when freed, so a scene that has gone leaves no memory behind. A fixed threshold:
    // glibc would otherwise raise it at the first such free and keep the next ones in its heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const std::string program = programName(argc > 0 ? argv[0] : nullptr);
    ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.ok) return usageError(program, parsed.error);
    const Options& options = parsed.options;
    if (options.help) {
        std::string known;
        for (const auto& n : names()) known += (known.empty() ? "" : " ") + n;
        std::printf("%sscenes for --start: %s\n", usage(program).c_str(), known.c_str());
        return 0;
    }
    if (options.headless) {
        // The whole script is checked before anything runs.
        harness::Script script;
        if (!options.script.empty()) {
            script = harness::loadScript(options.script);
            if (!script.ok()) {
                std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), options.script.c_str(),
                             script.error->message.c_str());
                return 2;
            }
        }
        return runHeadless(options, script);
    }
    return runWindow(options);
}

}  // namespace engine::platform
