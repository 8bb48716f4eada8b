#include "engine/platform/harness/Harness.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Background.h"
#include "engine/base/Log.h"
#include "engine/base/Quoted.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Runner.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Services.h"

namespace engine::harness {
namespace {

int framesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    return int(std::lround(seconds * 60.0));
}

}  // namespace

// A screenshot written by a background worker.
class ShotWrite : public BackgroundTask {
public:
    ShotWrite(Image image, std::string file, int scriptLine)
        : path(std::move(file)), line(scriptLine), image_(std::move(image)) {}
    const std::string path;
    const int line;
    bool ok = false;
    std::string error;  // why it could not be written

protected:
    void run() override {
        // A frame is opaque: written without its alpha channel, the same pixels read back.
        ok = image_.writePng(path, error, Image::OpaqueAlpha::Drop);
        image_ = Image();
    }

private:
    Image image_;
};

Harness::Harness() = default;

Harness::~Harness() { stop(); }

bool Harness::start(const platform::Options& options) {
    stop();
    error_.clear();
    frameRun_ = false;
    drawnAt_ = kNeverDrawn;
    tilting_ = false;
    inBackground_ = false;
    optionsFailed_ = false;
    platform::setHeadless(true);
    if (!platform::configureServices(options, error_) || !platform::checkGameAssets(options.start, error_)) {
        optionsFailed_ = true;
        platform::closeServices();
        platform::setHeadless(false);
        return false;
    }
    shots_ = options.shots.empty() ? "." : options.shots;

    gl_ = std::make_unique<HeadlessGL>();
    if (!gl_->init(options.frameWidth, options.frameHeight)) {
        error_ = "cannot create the headless GL context (EGL surfaceless)";
        gl_.reset();
        platform::closeServices();
        platform::setHeadless(false);
        return false;
    }
    InputDispatcher::instance().install();
    // Nobody hears the player: its sounds move on as the recorder's would, with nothing mixed.
    AudioEngine::instance().useSilentBackend();
    // Frame times are those of a window, which draws every frame.
    timingFrames_ = options.frameTimes;
    applyDrawing();
    running_ = true;

    if (!platform::startGame(options.frameWidth, options.frameHeight, options.start, error_)) {
        optionsFailed_ = true;
        stop();
        return false;
    }
    frameRun_ = true;
    return true;
}

void Harness::stop() {
    finishShots();
    if (!running_ && !gl_) return;
    if (running_) platform::endGame();
    running_ = false;
    Director::instance().reset();
    Director::instance().setDrawing(Director::Drawing::EveryFrame);
    Director::instance().setHoldingFrames(false);
    TextureCache::instance().setDecodingAhead(true);
    ImageLoader::setDecodingQueuedWhileWaiting(false);
    Director::instance().setFrameTimes(false);
    // Cached textures belong to the context that goes away with the player.
    TextureCache::instance().removeAllTextures();
    gl_.reset();
    platform::closeServices();
    platform::setHeadless(false);
}

void Harness::frame() {
    if (!running_) return;
    if (tilting_ && !inBackground_) InputDispatcher::instance().postAcceleration(ax_, ay_, az_);
    Director& director = Director::instance();
    services::frame(director.isAnimating() ? float(kFrameSeconds) : 0.f);
    director.mainLoop(float(kFrameSeconds));
    frameRun_ = true;
}

void Harness::frames(int count) {
    for (int i = 0; i < count && running_; ++i) frame();
}

void Harness::wait(double seconds) { frames(framesFor(seconds)); }

void Harness::touch(int phase, Vec2 point) {
    InputDispatcher::instance().postTouchPoints(static_cast<TouchPhase>(phase), point);
    frame();
}

void Harness::down(float x, float y) { touch(int(TouchPhase::Began), Vec2(x, y)); }
void Harness::move(float x, float y) { touch(int(TouchPhase::Moved), Vec2(x, y)); }
void Harness::up(float x, float y) { touch(int(TouchPhase::Ended), Vec2(x, y)); }

void Harness::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

void Harness::drag(float x1, float y1, float x2, float y2, double seconds) {
    down(x1, y1);
    const int steps = framesFor(seconds);
    for (int i = 1; i <= steps; ++i) {
        float f = float(i) / float(steps);
        move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    }
    up(x2, y2);
}

void Harness::back() {
    InputDispatcher::instance().postBack();
    frame();
}

void Harness::tilt(double ax, double ay, double az) {
    tilting_ = true;
    ax_ = ax;
    ay_ = ay;
    az_ = az;
}

void Harness::tiltOff() { tilting_ = false; }

void Harness::background() {
    // The frame buffer keeps what the screen showed before the app left.
    drawIfPending();
    inBackground_ = true;
    InputDispatcher::instance().postEnterBackground();
    frame();
}

void Harness::foreground() {
    inBackground_ = false;
    InputDispatcher::instance().postEnterForeground();
    frame();
}

Image Harness::shot() {
    if (!gl_) return {};
    if (!frameRun_) frame();
    drawIfPending();
    return gl_->readFrame();
}

void Harness::draw() {
    if (!gl_) return;
    if (!frameRun_) frame();
    drawIfPending();
}

void Harness::drawIfPending() {
    // The director counts exactly the frames a window would draw. A frame it held back while
    // its pictures loaded is drawn whole now.
    Director& director = Director::instance();
    const bool pending = director.getDrawing() == Director::Drawing::OnDemand
                             ? director.getTotalFrames() != drawnAt_
                             : director.isFrameHeld() && director.getTotalFrames() != drawnAt_;
    if (!pending) return;
    // A look at what the frame draws first, which sets the decode of the pictures in it going
    // side by side, while the frame is drawn.
    Renderer look{Renderer::Offline{}};
    look.setLoadingPictures(LoadingPictures::Skip);
    director.visitScene(look);
    director.drawScene();
    drawnAt_ = director.getTotalFrames();
}

bool Harness::shot(const std::string& name) {
    if (!isValidShotName(name)) {
        error_ = "bad shot name " + quoteWord(name);
        return false;
    }
    Image image = shot();
    std::string path = (std::filesystem::path(shots_) / (name + ".png")).string();
    if (image.width <= 0 || !image.savePng(path)) {
        error_ = "cannot write the screenshot '" + path + "'";
        return false;
    }
    return true;
}

bool Harness::shotInBackground(const std::string& name, int line) {
    if (!isValidShotName(name)) {
        error_ = "bad shot name '" + name + "'";
        return false;
    }
    const std::string path = (std::filesystem::path(shots_) / (name + ".png")).string();
    Image image = shot();
    // A folder that cannot take it fails here and now, as a shot written at once would.
    if (image.width <= 0 || ::access(shots_.c_str(), W_OK) != 0) {
        error_ = "cannot write the screenshot '" + path + "'";
        return false;
    }
    auto write = std::make_shared<ShotWrite>(std::move(image), path, line);
    Background::instance().submit(write);
    shotWrites_.push_back(std::move(write));
    return true;
}

bool Harness::finishShots() {
    bool ok = true;
    for (const auto& write : shotWrites_) {
        write->wait();
        if (write->ok || !ok) continue;
        ok = false;
        log("image: cannot write %s: %s", write->path.c_str(), write->error.c_str());
        error_ = "line " + std::to_string(write->line) + ": cannot write the screenshot '" + write->path + "'";
    }
    shotWrites_.clear();
    return ok;
}

Scene* Harness::runningScene() const { return Director::instance().getRunningScene(); }

void Harness::visitRunning(const std::function<bool(Node*)>& visit) const {
    Scene* scene = runningScene();
    if (!scene) return;
    std::function<bool(Node*)> walk = [&](Node* node) {
        if (!visit(node)) return false;
        for (Node* child : node->getChildren())
            if (!walk(child)) return false;
        return true;
    };
    walk(scene);
}

Node* Harness::findByTag(int tag) const {
    Node* found = nullptr;
    visitRunning([&](Node* node) {
        if (node->getTag() == tag) found = node;
        return found == nullptr;
    });
    return found;
}

Vec2 Harness::centreOf(const Node* node) {
    if (!node) return {};
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void Harness::tapNode(const Node* node) {
    Vec2 p = centreOf(node);
    tap(p.x, p.y);
}

void Harness::setDrawEveryFrame(bool on) {
    drawEveryFrame_ = on;
    if (running_) applyDrawing();
}

void Harness::applyDrawing() {
    // Drawn every frame, the player presents them as a window does: a frame held back while its
    // pictures load is drawn whole when a shot looks at it.
    Director& director = Director::instance();
    const bool everyFrame = drawEveryFrame_ || timingFrames_;
    director.setDrawing(everyFrame ? Director::Drawing::EveryFrame : Director::Drawing::OnDemand);
    director.setHoldingFrames(everyFrame);
    // Drawn on demand, most pictures are never shown: they are decoded when a shot draws them.
    TextureCache::instance().setDecodingAhead(everyFrame);
    // Then the pictures queued are those of the frame being drawn: a wait for one a worker is
    // decoding is better spent decoding the next.
    ImageLoader::setDecodingQueuedWhileWaiting(!everyFrame);
}

uint64_t Harness::frameCount() const { return Director::instance().getTotalFrames(); }

double Harness::gameTime() const { return Director::instance().getTotalTime(); }

int Harness::run(const Script& script) {
    if (!script.ok()) {
        error_ = script.error->message;
        return 2;
    }
    if (!running_) {
        if (error_.empty()) error_ = "the player is not running";
        return 1;
    }
    for (const Command& c : script.commands) {
        switch (c.op) {
        case Op::Wait: wait(c.seconds); break;
        case Op::Down: down(c.from.x, c.from.y); break;
        case Op::Move: move(c.from.x, c.from.y); break;
        case Op::Up: up(c.from.x, c.from.y); break;
        case Op::Tap: tap(c.from.x, c.from.y); break;
        case Op::Drag: drag(c.from.x, c.from.y, c.to.x, c.to.y, c.seconds); break;
        case Op::Back: back(); break;
        case Op::Tilt: tilt(c.ax, c.ay, c.az); break;
        case Op::TiltOff: tiltOff(); break;
        case Op::Background: background(); break;
        case Op::Foreground: foreground(); break;
        case Op::Shot:
            if (!shotInBackground(c.name, c.line)) {
                error_ = "line " + std::to_string(c.line) + ": " + error_;
                finishShots();
                return 1;
            }
            break;
        }
        if (platform::quitRequested() || Director::instance().hasEnded()) {
            log("the game %s at line %d; the script ends there",
                platform::quitRequested() ? "quit" : "popped its last scene", c.line);
            break;
        }
    }
    // The last events are delivered by one more frame.
    frame();
    return finishShots() ? 0 : 1;
}

}  // namespace engine::harness
