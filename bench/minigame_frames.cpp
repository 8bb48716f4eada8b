// Each minigame's worst frame at its heaviest moment, update plus draw, on the headless renderer
// at 640 x 960.
//
// A game is opened straight from the command line and played by a simple player of its own to
// its heaviest moment; then every frame is timed through a finished pipeline: its input, logic
// and drawing, and the wait until the rasteriser has filled every pixel of it (the clock stops
// after glFinish). The time column is the mean frame, "worst_ms" the slowest and "p99_ms" the
// 99th percentile; "fill_wait_ms" is the mean wait for the rasteriser after the game thread has
// handed the frame over. The CPU column is the game thread's own share of a frame and
// "worst_cpu_ms" its largest (the rasteriser's threads do the filling). The goal is every
// game's worst frame under 1.7 ms, a tenth of a 60 Hz frame. The player decides between frames,
// off the clock.
//
// A game is one row below: its scene, its player and when the timed frames begin. The shooting
// games are timed over the last five seconds of their minute, when every balloon or jelly made
// in the game is still in the layer and tested against every shot; Bicycle after its 60 ticks,
// with every hurdle, watch and arrow of the ride still on the road and moved every 0.19 s;
// JumpingPig over the last five of its 45 seconds, far up its course; and each, for
// comparison, over its first five seconds.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/harness/Harness.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureCache.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/JumpingPig_Playarea.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "shell/ScreenMetrics.h"

namespace {

using engine::Vec2;
using engine::harness::Harness;

constexpr double kCountdown = 4.05;
constexpr double kPlay = 60;
constexpr double kTimedSeconds = 5;
constexpr int kTimedFrames = int(kTimedSeconds * 60);
constexpr int kWarmUpFrames = 30;

// The game thread's own CPU time: what the frame costs the game and the engine, whatever the
// rasteriser's threads and the rest of the machine are doing.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// --- aiming ---

// A piece moving in a straight line: where it is now and how far it goes per second.
struct Mover {
    Vec2 at, velocity;
    Vec2 after(double seconds) const { return at + velocity * float(seconds); }
};

// Clockwise angle from straight up, in degrees, as the games measure their turns.
float heading(Vec2 v) { return engine::radToDeg(std::atan2(v.x, v.y)); }

Vec2 turned(Vec2 v, float clockwiseDegrees) {
    const float a = engine::degToRad(clockwiseDegrees);
    return Vec2(v.x * std::cos(a) + v.y * std::sin(a), -v.x * std::sin(a) + v.y * std::cos(a));
}

// A launcher that turns about `pivot`, whose shot flies in `flight` seconds from `from` to `to`
// (both turning with it). The turn, relative to the present one, whose shot meets the target,
// and when: the shot's distance from the pivot grows the same way whatever the turn, so the
// meeting is where the target crosses that distance.
struct Aim {
    float turn;
    double when;
};
std::optional<Aim> aimAt(Vec2 pivot, Vec2 from, Vec2 to, double flight, const Mover& target,
                         const std::function<bool(Vec2)>& hittable) {
    double previous = 0;
    for (int k = 0; k <= int(flight * 60); ++k) {
        const double t = k / 60.0;
        const Vec2 shot = from + (to - from) * float(t / flight) - pivot;
        const Vec2 there = target.after(t + 1.0 / 60) - pivot;  // the target steps in the firing frame too
        const double gap = double(shot.length()) - double(there.length());
        if (k > 0 && previous < 0 && gap >= 0) {
            if (!hittable(there + pivot)) return std::nullopt;
            return Aim{heading(there) - heading(shot), t};
        }
        previous = gap;
    }
    return std::nullopt;
}

// --- a game and its player ---

// Between two timed frames the player may post a touch; it learns the pieces' speeds by
// watching them from frame to frame.
class Player {
public:
    virtual ~Player() = default;
    virtual void beforeFrame(MiniGameFrame* game) = 0;

protected:
    void touch(engine::TouchPhase phase, Vec2 at) {
        engine::InputDispatcher::instance().postTouchPoints(phase, at);
        down_ = phase == engine::TouchPhase::Began;
    }
    // Lifts a finger put down in the frame before; true when it did.
    bool lift() {
        if (!down_) return false;
        touch(engine::TouchPhase::Ended, last_);
        return true;
    }
    void press(Vec2 at) {
        last_ = at;
        touch(engine::TouchPhase::Began, at);
    }
    Mover watch(const engine::Node* piece) {
        const Vec2 now = piece->getPosition();
        auto seen = seen_.find(piece);
        const Vec2 was = seen == seen_.end() ? now : seen->second;
        seen_[piece] = now;
        return Mover{now, (now - was) * 60.0f};
    }

private:
    bool down_ = false;
    Vec2 last_;
    std::unordered_map<const engine::Node*, Vec2> seen_;
};

// Shoots at the lowest balloon in the window whenever the bow is loaded, leading it so that the
// arrow meets it; or, with `miss`, shoots into the empty sky at the left, so that every balloon
// stays up.
class BalloonPlayer : public Player {
public:
    explicit BalloonPlayer(bool miss) : miss_(miss) {}
    void beforeFrame(MiniGameFrame* game) override {
        auto* b = static_cast<Bubblel_Shooter*>(game);
        std::vector<Mover> boxes;
        for (int k = 0; k < b->balloonCount(); ++k) boxes.push_back(watch(b->hitBox(k)));
        if (lift() || !b->isLoaded()) return;
        if (miss_) {
            press(Vec2(2, 470));
            return;
        }
        const Mover* lowest = nullptr;
        for (const Mover& box : boxes) {
            if (box.at.y < 40 || box.at.y > 300 || box.velocity.y <= 0) continue;
            if (!lowest || box.at.y < lowest->at.y) lowest = &box;
        }
        if (!lowest) return;
        const Vec2 pivot = b->bowLayer->convertToWorldSpace(b->bowLayer->getAnchorPointInPoints());
        const Vec2 from = b->loadedArrow->convertToWorldSpace(b->tipMarker->getPosition());
        const Vec2 to = b->bowLayer->convertToWorldSpace(b->aimMarker->getPosition());
        const float height = b->winSize.height;
        auto aim = aimAt(pivot, from, to, Bubblel_Shooter::kFlight, *lowest, [&](Vec2 p) { return p.y < height; });
        if (!aim) return;
        const float bowTurn = b->bowLayer->getRotation() + aim->turn + Bubblel_Shooter::kRestAim;
        const Vec2 bow = b->bow->getPosition();
        press(bow + turned(Vec2(0, 120), bowTurn));
    }

private:
    bool miss_;
};

// Shoots every jelly as it comes within reach, lowest first, one ball at a time, so that none
// gets to the character and the game runs its whole minute.
class JellyPlayer : public Player {
    // How far ahead of the muzzle the touch goes: inside the window and between the heights that
    // aim and shoot for every turn the jellies ask for.
    static constexpr float kReach = 80;

public:
    void beforeFrame(MiniGameFrame* game) override {
        auto* j = static_cast<ShootTheJelly_Playarea*>(game);
        std::vector<Mover> jellies;
        for (int k = 0; k < j->jellyCount(); ++k) jellies.push_back(watch(j->jelly(k)));
        if (lift()) return;
        const int balls = j->ballCount();
        if (balls > 0 && j->ball(balls - 1)->getPositionY() < metrics::designPoint(0, 612).y) return;
        const float hitBelow = metrics::designPoint(0, ShootTheJelly_Playarea::kHitBelow).y;
        const float zone = metrics::designPoint(0, ShootTheJelly_Playarea::kCharacterZone).y;
        std::vector<const Mover*> order;
        for (const Mover& jelly : jellies) {
            if (jelly.at.y < j->winSize.height + 50 && jelly.at.y > zone && jelly.velocity.y < 0) order.push_back(&jelly);
        }
        std::sort(order.begin(), order.end(), [](const Mover* a, const Mover* b) { return a->at.y < b->at.y; });
        engine::Layer* body = j->characterLayer;
        const Vec2 pivot = body->convertToWorldSpace(body->getAnchorPointInPoints());
        const Vec2 from = j->part(ShootTheJelly_Playarea::Gun)->convertToWorldSpace(j->muzzleMarker->getPosition());
        const Vec2 to = body->convertToWorldSpace(j->aimMarker->getPosition());
        for (const Mover* jelly : order) {
            auto aim = aimAt(pivot, from, to, ShootTheJelly_Playarea::kFlight, *jelly,
                             [&](Vec2 p) { return p.y < hitBelow && p.y > zone; });
            if (!aim) continue;
            // The character turns until its gun points at the touch: a touch straight ahead of
            // the muzzle as it stands at that turn.
            const float turn = body->getRotation() + aim->turn;
            const Vec2 muzzle = body->convertToNodeSpace(from) - body->getAnchorPointInPoints();
            press(pivot + turned(muzzle + Vec2(0, kReach), turn));
            return;
        }
    }
};

// Hops from stone to stone up JumpingPig's course: after every landing it tilts the device so
// that the next stone comes under the pig, a reading a frame as a device gives them (each one
// asks for what is left of the way, at most a full tilt). Before a bridge it lands near the
// bridge's lower end, below its first crack and in the column of the stone it comes from, clear
// of the cracks, and slides on until the bridge's end marker has just passed the pig.
class PigPlayer : public Player {
public:
    void beforeFrame(MiniGameFrame* game) override {
        auto* g = static_cast<JumpingPig_Playarea*>(game);
        if (!plain_) plain_ = engine::TextureCache::instance().addImage("jumping_stone_1.png");
        while (next_ < JumpingPig_Playarea::kStones && g->stone(next_)->getTexture() != plain_) {
            ++next_;  // landed on it (its stone is cracked)
            onBridge_ = false;
        }
        const Vec2 at = g->pig()->getPosition();
        const Vec2 goal = target(g, at);
        auto reading = [](float gap) { return std::clamp(double(gap) / JumpingPig_Playarea::kTiltReach, -1.0, 1.0); };
        engine::InputDispatcher::instance().postAcceleration(reading(goal.x - at.x), std::max(0.0, reading(goal.y - at.y)),
                                                             -0.8);
    }

private:
    // Where the pig is to stand next, as a window point.
    Vec2 target(JumpingPig_Playarea* g, Vec2 at) {
        const float sy = metrics::naturalY();
        const int bridge = next_ / JumpingPig_Playarea::kStonesPerBridge - 1;
        const bool bridgeFirst = next_ % JumpingPig_Playarea::kStonesPerBridge == 0 && bridge >= 0 && !crossed_[bridge];
        if (!bridgeFirst) return window(g->stone(next_));
        if (g->isSliding()) {
            onBridge_ = true;
            return Vec2(at.x, window(g->bridgeEnd(bridge)).y + 25 * sy);
        }
        if (onBridge_) crossed_[bridge] = true;  // the slide is over
        return crossed_[bridge] ? window(g->stone(next_)) : Vec2(at.x, window(g->bridge(bridge)).y - 360 * sy);
    }
    static Vec2 window(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    engine::Texture2D* plain_ = nullptr;
    int next_ = 0;
    bool onBridge_ = false;
    bool crossed_[JumpingPig_Playarea::kBridges] = {};
};

// Rides for the watches and the arrows and away from the hurdles: it looks at what comes along
// each lane in the next 1.5 s of road and taps Up or Down towards the best lane, a lane at a
// time. Should the clock be about to run out before the timed moment, it is given a watch's 4
// ticks, as the watches a luckier ride would pick up.
class BikePlayer : public Player {
public:
    void beforeFrame(MiniGameFrame* game) override {
        auto* b = static_cast<Bicycle_Playarea*>(game);
        if (b->ticks() <= 1) {
            b->ticks() += Bicycle_Playarea::kWatchTicks;
            b->showTicks();
        }
        if (lift()) return;
        const int lane = bestLane(b);
        if (lane != b->lane()) press(Harness::centreOf(lane > b->lane() ? b->upButton() : b->downButton()));
    }

private:
    static int bestLane(Bicycle_Playarea* b) {
        const float x0 = b->cyclist()->getPositionX(), reach = 1500 * metrics::naturalX();
        float worth[Bicycle_Playarea::kLanes] = {0, 0, 0};
        auto weigh = [&](const std::vector<engine::Sprite*>& objects, float value) {
            for (const engine::Sprite* o : objects) {
                const float ahead = o->getPositionX() - x0;
                if (ahead < -20 || ahead > reach || !o->isVisible()) continue;
                for (int lane = 1; lane <= Bicycle_Playarea::kLanes; ++lane) {
                    if (Bicycle_Playarea::inLaneBand(lane, o->getPositionY(), metrics::naturalY())) {
                        worth[lane - 1] += value * (1 - ahead / reach);
                    }
                }
            }
        };
        weigh(b->hurdles(), -3);
        weigh(b->watches(), 2);
        weigh(b->arrows(), 1);
        int best = b->lane();
        for (int lane = 1; lane <= Bicycle_Playarea::kLanes; ++lane) {
            if (worth[lane - 1] > worth[best - 1] + 0.1f) best = lane;
        }
        return best;
    }
};

struct HeavyGame {
    const char* scene;
    std::function<std::unique_ptr<Player>()> player;
    double timedFrom = kPlay - kTimedSeconds;  // seconds of play before the timed frames
    double clock = kPlay;                       // seconds the game's clock runs
};

// Plays this many frames, the player at work in each; false when the game ended.
bool play(Harness& harness, MiniGameFrame* game, Player& player, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (game->state() == MiniGameFrame::State::Playing) player.beforeFrame(game);
        harness.frame();
        if (game->state() == MiniGameFrame::State::Over) return false;
    }
    return true;
}

void BM_MinigameWorstFrame(benchmark::State& state, const HeavyGame& heavy) {
    engine::setLogSink([](const std::string&) {});
    const auto data = std::filesystem::temp_directory_path() /
                      (std::string("pavolune-bench-minigame-") + heavy.scene + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Harness harness;
    engine::platform::Options options;
    options.headless = true;
    options.data = data.string();
    options.start = heavy.scene;
    options.seed = 1;
    if (!harness.start(options)) {
        state.SkipWithError(harness.error().c_str());
        return;
    }
    engine::Scene* scene = harness.runningScene();
    auto* game = scene ? dynamic_cast<MiniGameFrame*>(scene->getChildren().front()) : nullptr;
    std::unique_ptr<Player> player = heavy.player();
    // The frames before the timed ones are drawn as well, so that the first timed frame does not
    // carry the upload of every picture the game has shown so far.
    const int untilTimed = int(std::lround((kCountdown + heavy.timedFrom) * 60));
    bool reached = game && play(harness, game, *player, untilTimed - kWarmUpFrames);
    harness.setDrawEveryFrame(true);
    reached = reached && play(harness, game, *player, kWarmUpFrames);
    if (!reached) {
        state.SkipWithError("the game ended before its heaviest moment");
        return;
    }
    if (heavy.timedFrom + kTimedSeconds >= heavy.clock) game->ticks() += 1;  // the last timed frame still plays
    std::vector<double> times, cpuTimes;
    engine::Renderer* renderer = engine::Renderer::current();
    double drawCalls = 0, quads = 0, fillWait = 0;
    glFinish();  // the warm-up frames are not on the clock
    for (auto _ : state) {
        player->beforeFrame(game);
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        harness.frame();
        const double cpuEnd = threadSeconds();
        const auto handedOver = std::chrono::steady_clock::now();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        const std::chrono::duration<double> took = end - start;
        fillWait += std::chrono::duration<double>(end - handedOver).count() * 1000;
        cpuTimes.push_back((cpuEnd - cpuStart) * 1000);
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1000);
        drawCalls += renderer->frameStats().drawCalls;
        quads += renderer->frameStats().quads;
    }
    if (game->state() != MiniGameFrame::State::Playing) state.SkipWithError("the game ended while timed");
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["worst_ms"] = times.back();
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        state.counters["worst_cpu_ms"] = *std::max_element(cpuTimes.begin(), cpuTimes.end());
    }
    const double frames = double(std::max<size_t>(1, times.size()));
    state.counters["fill_wait_ms"] = fillWait / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["quads"] = quads / frames;
    state.counters["pieces"] = double(game->getChildrenCount());
    state.counters["score"] = game->score();
    harness.stop();
    std::filesystem::remove_all(data);
}

std::unique_ptr<Player> poppingBalloons() { return std::make_unique<BalloonPlayer>(false); }
std::unique_ptr<Player> missingBalloons() { return std::make_unique<BalloonPlayer>(true); }
std::unique_ptr<Player> shootingJellies() { return std::make_unique<JellyPlayer>(); }
std::unique_ptr<Player> hoppingUpTheCourse() { return std::make_unique<PigPlayer>(); }
std::unique_ptr<Player> ridingForWatches() { return std::make_unique<BikePlayer>(); }

// The rows: a name, the game and when its timed frames begin.
const struct Row {
    const char* name;
    HeavyGame game;
} kRows[] = {
    {"balloons_popped", {"Bubblel_Shooter", poppingBalloons}},
    {"balloons_all_up", {"Bubblel_Shooter", missingBalloons}},
    {"jellies", {"ShootTheJelly_Playarea", shootingJellies}},
    // Bicycle after 60 ticks: a hurdle every 0.2 s has put some 300 on the road, with their
    // watches and arrows, every one of them given a new move every 0.19 s.
    {"bicycle_after_60_ticks", {"Bicycle_Playarea", ridingForWatches, kPlay}},
    // JumpingPig over the last five seconds of its 45, far up the course and past its bridges.
    {"jumpingpig_long_course", {"JumpingPig_Playarea", hoppingUpTheCourse, 40, 45}},
    // The same games over their first five seconds, when the layer holds little beyond its
    // scenery: what the heaviest moment adds to a frame is the difference.
    {"balloons_at_start", {"Bubblel_Shooter", poppingBalloons, 0}},
    {"jellies_at_start", {"ShootTheJelly_Playarea", shootingJellies, 0}},
    {"bicycle_at_start", {"Bicycle_Playarea", ridingForWatches, 0}},
    {"jumpingpig_at_start", {"JumpingPig_Playarea", hoppingUpTheCourse, 0, 45}},
};

[[maybe_unused]] const bool kRegistered = [] {
    for (const Row& row : kRows) {
        benchmark::RegisterBenchmark((std::string("BM_MinigameWorstFrame/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { BM_MinigameWorstFrame(state, row.game); })
            ->Iterations(kTimedFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
