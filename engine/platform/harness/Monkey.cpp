/*
 * Plays random gestures on a Harness and checks that the game keeps running frames. For each event
 * run() tells the watchdog where it is, pick() draws a kind of gesture by weight and play() turns
 * it into Harness calls; then the frame counter, the running scene and the end of the game are
 * looked at. Every random choice draws from the one generator seeded in the constructor. Stalls
 * are caught twice: the loop counts gestures that ran no frame, and a second thread ends the
 * process when a single gesture does not return.
 */
#include "engine/platform/harness/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Launch.h"
#include "engine/platform/harness/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace engine::harness {
namespace {

// Window size in points. Random points fall inside it, and a target counts only if its centre
// does.
constexpr float kWinWidth = 320, kWinHeight = 480;
// A button counts this many times a sprite does when a target is drawn.
constexpr int kMenuItemWeight = 4;

// Ends the program when one gesture takes too long: a hang inside a frame cannot be seen from
// the thread that is stuck in it.
class Watchdog {
public:
    explicit Watchdog(int seconds) : limit_(seconds), thread_([this] { watch(); }) {}
    // done_ changes under the mutex, so watch() cannot test it and fall asleep in between; a
    // missed wake would hold join() for up to a second. The join comes before the members the
    // thread uses are destroyed.
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // A gesture is about to start: where the run is, for the message.
    void beat(uint64_t event, const std::string& scene) {
        std::lock_guard<std::mutex> lock(mutex_);
        event_ = event;
        scene_ = scene;
        last_ = std::chrono::steady_clock::now();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            // Sleeping releases the mutex, which lets beat() in. The check runs about once a
            // second, so with a limit of 60 a hang is reported after 60 to 61 seconds.
            wake_.wait_for(lock, std::chrono::seconds(1));
            if (done_) break;
            if (std::chrono::steady_clock::now() - last_ < std::chrono::seconds(limit_)) continue;
            std::fprintf(stderr, "monkey: no progress for %d s at event %llu in %s\n", limit_,
                         static_cast<unsigned long long>(event_), scene_.c_str());
            // _exit() runs no destructors or exit handlers, which could wait for the stuck thread,
            // and it does not flush streams, hence the flush here. Status 3 is distinct from the 0
            // and 1 that run() returns.
            std::fflush(stderr);
            ::_exit(3);
        }
    }

    const int limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // The event, scene and time below are written by beat() and read by watch(), both holding
    // mutex_. The time starts at construction, so a hang before the first beat counts too.
    uint64_t event_ = 0;
    std::string scene_ = "(none)";
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::thread thread_;  // last: starts once everything above is set
};

// A hidden ancestor hides the node, so the whole parent chain is walked.
bool visibleInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool onScreen(const Vec2& p) { return p.x >= 0 && p.y >= 0 && p.x <= kWinWidth && p.y <= kWinHeight; }

const Menu* menuOf(const Node* node) {
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (auto* menu = dynamic_cast<const Menu*>(n)) return menu;
    return nullptr;
}

// How much a node counts when a target is drawn: 0 when it cannot be hit now.
int targetWeight(const Node* node) {
    const Size& size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return 0;
    // A menu item is decided here and does not fall through to the sprite test: a disabled one, or
    // one whose menu cannot claim a touch, weighs 0 whatever else it is.
    if (auto* item = dynamic_cast<const MenuItem*>(node)) {
        const Menu* menu = menuOf(item);
        return item->isEnabled() && menu && menu->canClaim() ? kMenuItemWeight : 0;
    }
    return dynamic_cast<const Sprite*>(node) && visibleInTree(node) ? 1 : 0;
}

// Depth first, parent before children. A hidden node cuts off its whole subtree, and a node whose
// centre is outside the window is left out although its children are still visited.
void collectTargets(Node* node, std::vector<std::pair<Vec2, int>>& out) {
    if (!node->isVisible()) return;
    if (int weight = targetWeight(node)) {
        Vec2 centre = Harness::centreOf(node);
        if (onScreen(centre)) out.emplace_back(centre, weight);
    }
    for (Node* child : node->getChildren()) collectTargets(child, out);
}

std::string runningName() {
    Scene* scene = Director::instance().getRunningScene();
    return scene ? scene->getName() : std::string("(none)");
}

}  // namespace

// The weights add up to 97, so TapTarget comes up 34 times in 97 on average. pick() sums them
// itself, so a weight can change without the others being adjusted.
const std::vector<Monkey::Weighted>& Monkey::table() {
    static const std::vector<Weighted> gestures = {
        {Gesture::TapTarget, 34}, {Gesture::TapAnywhere, 10}, {Gesture::Drag, 14},
        {Gesture::Stroke, 8},     {Gesture::Pause, 17},       {Gesture::Back, 4},
        {Gesture::Tilt, 7},       {Gesture::Lifecycle, 2},    {Gesture::Look, 1},
    };
    return gestures;
}

Monkey::Monkey(Harness& player, uint64_t seed, std::string startScene)
    : player_(player), random_(seed ^ 0x6d6f6e6b6579ULL), startScene_(std::move(startScene)) {}

float Monkey::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

// Both ends are included: whole(0, 1) is a coin toss.
int Monkey::whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

Vec2 Monkey::anywhere() { return Vec2(uniform(0, kWinWidth), uniform(0, kWinHeight)); }

// Draws a ticket below the sum of weights and walks the list until it falls inside an entry. With
// weights 1, 4, 1 the sum is 6; ticket 3 passes the first entry, becomes 2 and lands in the
// second, as do tickets 1 to 4.
Vec2 Monkey::target() {
    std::vector<std::pair<Vec2, int>> targets;
    if (Scene* scene = player_.runningScene()) collectTargets(scene, targets);
    int total = 0;
    for (const auto& t : targets) total += t.second;
    // Without targets the range below would be 0 to -1, which the distribution does not accept.
    if (total == 0) return anywhere();
    int ticket = whole(0, total - 1);
    for (const auto& [point, weight] : targets) {
        if (ticket < weight) return point;
        ticket -= weight;
    }
    // The ticket starts below the total, so the loop has already returned; this only gives the
    // function an end.
    return targets.back().first;
}

// The same ticket walk as in target(), over the gesture table.
Monkey::Gesture Monkey::pick() {
    int total = 0;
    for (const Weighted& w : table()) total += w.weight;
    int ticket = whole(0, total - 1);
    for (const Weighted& w : table()) {
        if (ticket < w.weight) return w.gesture;
        ticket -= w.weight;
    }
    return Gesture::Pause;
}

void Monkey::play(Gesture gesture) {
    switch (gesture) {
    case Gesture::TapTarget: {
        Vec2 p = target();
        player_.tap(p.x, p.y);
        break;
    }
    case Gesture::TapAnywhere: {
        Vec2 p = anywhere();
        player_.tap(p.x, p.y);
        break;
    }
    case Gesture::Drag: {
        Vec2 from = target();
        // Both ends are chosen before the finger goes down, from the scene as it stands then. The
        // duration gives roughly 3 to 18 frames of movement.
        Vec2 to = whole(0, 1) ? target() : anywhere();
        player_.drag(from.x, from.y, to.x, to.y, uniform(0.05f, 0.3f));
        break;
    }
    case Gesture::Stroke: {
        Vec2 p = whole(0, 1) ? target() : anywhere();
        player_.down(p.x, p.y);
        // Each step moves at most 18 points per axis and is clamped, so the finger stays inside
        // the window. Since down, move and up each end with one frame, a stroke takes 5 to 26
        // frames.
        for (int steps = whole(3, 24); steps > 0; --steps) {
            p.x = std::clamp(p.x + uniform(-18, 18), 0.0f, kWinWidth);
            p.y = std::clamp(p.y + uniform(-18, 18), 0.0f, kWinHeight);
            player_.move(p.x, p.y);
        }
        player_.up(p.x, p.y);
        break;
    }
    case Gesture::Pause: player_.wait(uniform(0.05f, 0.5f)); break;
    case Gesture::Back: player_.back(); break;
    case Gesture::Tilt:
        // A tilt stays in force across later gestures. While one is active, a tilt gesture ends it
        // one time in four and otherwise replaces the reading.
        if (tilting_ && whole(0, 3) == 0) {
            player_.tiltOff();
            tilting_ = false;
        } else {
            player_.tilt(uniform(-1, 1), uniform(-1, 1), uniform(-1, -0.3f));
            tilting_ = true;
        }
        player_.frame();
        break;
    case Gesture::Lifecycle:
        player_.background();
        // Zero frames is a valid draw: the app then leaves and comes back at once.
        player_.frames(whole(0, 5));
        player_.foreground();
        break;
    case Gesture::Look:
        player_.draw();
        // draw() shows the frame already run, so a new one is run here to move the game on.
        player_.frame();
        break;
    }
}

// The linear search keeps the names unique and in order of first visit. Without a running scene
// nothing is noted, which keeps "(none)" out of the list.
void Monkey::noteScene() {
    if (!Director::instance().getRunningScene()) return;
    std::string name = runningName();
    if (std::find(figures_.scenes.begin(), figures_.scenes.end(), name) == figures_.scenes.end())
        figures_.scenes.push_back(std::move(name));
}

int Monkey::run(uint64_t events) {
    figures_ = {};
    error_.clear();
    Director& director = Director::instance();
    // The director's counters may already be above zero here, so the figures are differences from
    // these starting values.
    const uint64_t framesAtStart = director.getTotalFrames();
    const double timeAtStart = director.getTotalTime();
    // Lives until run() returns, so the closing frame and the trace still count against the time
    // of the last beat.
    Watchdog watchdog(kWatchdogSeconds);
    noteScene();
    uint64_t stalled = 0;
    int status = 0;
    for (uint64_t i = 0; i < events && player_.isRunning(); ++i) {
        watchdog.beat(i + 1, runningName());
        const uint64_t framesBefore = director.getTotalFrames();
        play(pick());
        ++figures_.events;
        noteScene();
        // Counts gestures in a row: a single frame sets it back to 0, so 499 frameless gestures
        // followed by one with a frame do not fail the run.
        stalled = director.getTotalFrames() == framesBefore ? stalled + 1 : 0;
        if (stalled >= kStallEvents) {
            error_ = "the game stopped making progress: no frame over " + std::to_string(stalled) +
                     " gestures up to event " + std::to_string(i + 1) + " in " + runningName();
            status = 1;
            break;
        }
        // After a successful relaunch the loop simply goes on with the next event; the reopening
        // uses up none of them.
        if (director.hasEnded() && !relaunch()) {
            status = 1;
            break;
        }
        // The app never quits headless; should it ask to, the run ends there as the app would.
        if (platform::quitRequested()) {
            log("the game quit at monkey event %llu", static_cast<unsigned long long>(i + 1));
            break;
        }
    }
    // Reached after a break as well. It runs before the figures are taken, so this frame is
    // included in them.
    player_.frame();
    figures_.frames = director.getTotalFrames() - framesAtStart;
    figures_.seconds = director.getTotalTime() - timeAtStart;
    traceFigures();
    return status;
}

bool Monkey::relaunch() {
    // The game is opened again at the frame size the director already has.
    const Size frame = Director::instance().getFrameSize();
    std::string error;
    if (!platform::startGame(int(frame.width), int(frame.height), startScene_, error)) {
        error_ = "the game cannot be opened again: " + error;
        return false;
    }
    ++figures_.launches;
    noteScene();
    return true;
}

void Monkey::traceFigures() const {
    // Seconds are rounded to milliseconds: 1020.6166 becomes 1020617 and is written as 1020.617.
    trace::emit({{"ev", "monkey"},
                 {"events", figures_.events},
                 {"frames", figures_.frames},
                 {"seconds", std::round(figures_.seconds * 1000.0) / 1000.0},
                 {"launches", figures_.launches},
                 {"scenes", figures_.scenes}});
}

std::string Monkey::summary() const {
    std::ostringstream out;
    out << figures_.events << " events, " << figures_.scenes.size() << " scenes (";
    for (size_t i = 0; i < figures_.scenes.size(); ++i) out << (i ? ", " : "") << figures_.scenes[i];
    char time[64];
    std::snprintf(time, sizeof time, "%.1f", figures_.seconds);
    out << "), " << figures_.frames << " frames, " << time << " s of game time, " << figures_.launches
        << (figures_.launches == 1 ? " launch" : " launches");
    return out.str();
}

}  // namespace engine::harness
