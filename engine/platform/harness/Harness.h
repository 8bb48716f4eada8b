#pragma once
// The headless player: the game on the headless GLES2 renderer, driven by a script or by calls.
//
// Every command runs whole frames at the fixed 1/60 s step, so a run is reproducible to the
// frame. Nobody watches the frames, so none is drawn until a shot looks at one: the logic steps
// exactly as when every frame is drawn, only faster. Coordinates are window points (320 x 480, origin bottom left); designToPoints() in
// Script.h converts design units.
//
//   engine::harness::Harness h;
//   engine::platform::Options o;  o.headless = true;  o.data = tmp;  o.start = "Demo";
//   h.start(o);
//   h.tap(160, 150);
//   h.wait(0.5);
//   engine::Image frame = h.shot();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/harness/Script.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {
class HeadlessGL;
class Scene;
}  // namespace engine

namespace engine::harness {

class ShotWrite;

class Harness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Sets up the services from the options (trace, assets, data, language, seed, game options),
    // creates the headless context at the frame size, runs the launch (the game's native init, or
    // the demo) and opens --start. False with error() set when anything fails.
    bool start(const platform::Options& options);
    // Ends every scene, flushes the stored settings and releases the context (also on destruction).
    void stop();
    bool isRunning() const { return running_; }
    const std::string& error() const { return error_; }
    // True when start() failed on the options (a bad folder, an unknown scene) rather than on
    // the machine (no GL context).
    bool failedOnOptions() const { return optionsFailed_; }

    // --- time ---
    void frame();
    void frames(int count);
    // round(seconds · 60) frames.
    void wait(double seconds);

    // --- input (each ends with one frame) ---
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // down, one frame, up (and its frame).
    void tap(float x, float y);
    // down at the first point, a move every frame along the line for `seconds`, up at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void back();
    // The accelerometer reads this (in g) every frame until the next tilt() or tiltOff(); an app
    // in the background hears no readings.
    void tilt(double ax, double ay, double az);
    void tiltOff();
    void background();
    void foreground();

    // --- looking ---
    // The frame the last frame leaves, drawn now (a frame is run first if none ran yet), at
    // frame resolution.
    Image shot();
    // Saves shot() as NAME.png in the shots folder; false with error() set when it cannot.
    bool shot(const std::string& name);
    // Draws the last frame as a window would show it, without reading it back.
    void draw();
    Scene* runningScene() const;
    // The first node of type T in the running scene (depth first, children in draw order).
    template <class T>
    T* find() const {
        T* found = nullptr;
        visitRunning([&](Node* node) {
            if (!found) found = dynamic_cast<T*>(node);
            return found == nullptr;
        });
        return found;
    }
    // The first node with this tag anywhere in the running scene, or null.
    Node* findByTag(int tag) const;
    // The window point at the centre of a node's content rectangle (where a finger would touch it).
    static Vec2 centreOf(const Node* node);
    // tap() at centreOf(node).
    void tapNode(const Node* node);
    uint64_t frameCount() const;
    // Draws every frame as a window would (to compare a run with one drawn on demand); kept
    // across start().
    void setDrawEveryFrame(bool on);
    double gameTime() const;

    // Runs every command of a parsed script, then one last frame. Returns the exit status:
    // 0 done, 1 when a command failed at run time (error() says which line). When the game asks
    // to quit (platform::requestQuit) or pops its last scene, the script ends after that command,
    // as the app would. Its screenshots are written in the background while the script goes on;
    // all are written when it returns.
    int run(const Script& script);

private:
    void touch(int phase, Vec2 point);
    // A script's shot: drawn now, written by a background worker. False (error() set) when it
    // cannot be written.
    bool shotInBackground(const std::string& name, int line);
    // Waits for the screenshots being written; false (error() naming the first that failed, by
    // its line) when one could not be written.
    bool finishShots();
    // Draws the last frame when it was not drawn (drawing on demand) or held back.
    void drawIfPending();
    void applyDrawing();
    // Calls `visit` for every node of the running scene until it returns false.
    void visitRunning(const std::function<bool(Node*)>& visit) const;

    std::unique_ptr<HeadlessGL> gl_;
    std::vector<std::shared_ptr<ShotWrite>> shotWrites_;
    std::string error_;
    std::string shots_;
    bool running_ = false;
    static constexpr uint64_t kNeverDrawn = ~uint64_t(0);
    bool frameRun_ = false;
    uint64_t drawnAt_ = kNeverDrawn;  // the director's frame count when the frame was last drawn
    bool tilting_ = false;
    bool inBackground_ = false;
    bool optionsFailed_ = false;
    bool drawEveryFrame_ = false;
    bool timingFrames_ = false;  // --frame-times: every frame drawn, as a window draws them
    double ax_ = 0, ay_ = 0, az_ = 0;
};

}  // namespace engine::harness
