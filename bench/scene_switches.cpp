// The worst frame of every scene switch of the story, with every frame drawn as a window draws
// it: the game on the headless renderer at 640 x 960, one frame in flight, the frame time taken
// from one finished frame to the next (logic, the switch, drawing and the wait for the frame
// before). Each round plays the story in a fresh process, so every switch is met cold, as a
// player meets it: first fonts, first pictures, first sounds.
//
//   bench_scene_switches [--rounds N] [--frame WxH] [--frames]
//
// Prints, per switch, the median and the largest of its worst frame over the rounds, and how
// many frames the switch held back while its pictures loaded (the screen showing the frame
// before; at most two in a row). A 60 Hz frame is 16.7 ms; a switch should stay within two
// (33 ms), a picker within one. With --frames it prints, every round, the first frames of each
// picker opening one by one ("h": held while its pictures load), which shows whether the
// opening frame or the open picker's own frames are the worst.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/harness/Harness.h"
#include "engine/platform/harness/Script.h"
#include "engine/scene/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    const char* name;    // empty: played, not reported
    const char* script;  // design units
    double boundMs;      // the goal for its worst frame
};

constexpr double kTwoFrames = 33.3;
constexpr double kOneFrame = 16.7;

// The story as tools/demo.script plays it, with the minigame picker opened and closed too.
constexpr Step kStory[] = {
    {"", "wait 1", 0},
    {"splash to start screen", "tap 398 236\nwait 0.5", kTwoFrames},
    {"", "wait 4", 0},
    {"open language picker", "tap 480 162\nwait 0.8", kOneFrame},
    {"close language picker", "tap 675 850\nwait 0.5", kTwoFrames},
    {"open minigame picker", "tap 634 162\nwait 0.8", kOneFrame},
    {"close minigame picker", "tap 670 940\nwait 1", kTwoFrames},
    {"start screen to story map", "tap 182 162\nwait 0.5", kTwoFrames},
    {"story map to Phase 1", "wait 2", kTwoFrames},
    {"", "wait 7.6\n"
         "drag 663.9 143 139.2 180 0.5\nwait 0.6\ndrag 671.1 383 139.2 180 0.5\nwait 0.6\n"
         "drag 677.4 234 139.2 180 0.5\nwait 0.6\ndrag 93.3 331 139.2 180 0.5\nwait 0.6\n"
         "drag 153.6 697 139.2 180 0.5\nwait 0.6\ndrag 203.1 758 139.2 180 0.5\nwait 0.6\n"
         "tap 85.2 706\nwait 0.9\ntap 486.1 197\ntap 296.5 375.2\ntap 296.5 375.2\ntap 290.0 496.7\n"
         "wait 8",
     0},
    {"Phase 1 to story map", "wait 1", kTwoFrames},
    {"story map to Phase 2", "wait 2.5", kTwoFrames},
};

struct Result {
    std::string name;
    double worstMs = 0;
    double boundMs = 0;
    int held = 0;
    std::string firstFrames;  // a picker opening's first frames, "14.0h 19.5h 21.0 ..."
};

constexpr size_t kFramesShown = 12;

// Plays the story once; the worst frame of each reported step.
bool playStory(int w, int h, std::vector<Result>& results, std::string& error) {
    engine::setLogSink([](const std::string&) {});
    auto data = std::filesystem::temp_directory_path() / ("pavolune-bench-switches-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    engine::platform::Options o;
    o.headless = true;
    o.frameWidth = w;
    o.frameHeight = h;
    o.data = data.string();
    o.lang = "en";
    o.seed = 1;
    engine::harness::Harness player;
    player.setDrawEveryFrame(true);
    std::vector<Clock::time_point> drawn;
    std::vector<bool> held;
    drawn.reserve(4096);
    engine::Director& director = engine::Director::instance();
    director.setAfterDrawHook([&] {
        drawn.push_back(Clock::now());
        held.push_back(director.isFrameHeld());
    });
    bool ok = player.start(o);
    if (!ok) error = player.error();
    for (const Step& step : kStory) {
        if (!ok) break;
        const size_t first = drawn.size();
        engine::harness::Script script = engine::harness::parseScript(std::string("units design\n") + step.script);
        if (player.run(script) != 0) {
            error = player.error();
            ok = false;
            break;
        }
        if (!*step.name || first == 0) continue;
        Result r{step.name, 0, step.boundMs, 0, {}};
        for (size_t i = first; i < drawn.size(); ++i) {
            const double ms = std::chrono::duration<double, std::milli>(drawn[i] - drawn[i - 1]).count();
            r.worstMs = std::max(r.worstMs, ms);
            r.held += held[i];
            if (step.boundMs == kOneFrame && i < first + kFramesShown) {
                char text[32];
                std::snprintf(text, sizeof text, "%s%.1f%s", i == first ? "" : " ", ms, held[i] ? "h" : "");
                r.firstFrames += text;
            }
        }
        results.push_back(r);
    }
    engine::Director::instance().setAfterDrawHook(nullptr);
    player.stop();
    std::filesystem::remove_all(data);
    return ok;
}

// One round in a child process; its results come back through a pipe, one "ms name" a line
// (and a "frames name: ..." line after each picker opening).
bool playRound(int w, int h, std::vector<Result>& results, std::vector<std::string>& frames) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::vector<Result> mine;
        std::string error;
        const bool ok = playStory(w, h, mine, error);
        FILE* out = fdopen(fds[1], "w");
        for (const Result& r : mine) {
            std::fprintf(out, "%.3f %.1f %d %s\n", r.worstMs, r.boundMs, r.held, r.name.c_str());
            if (!r.firstFrames.empty()) std::fprintf(out, "frames %s: %s\n", r.name.c_str(), r.firstFrames.c_str());
        }
        if (!ok) std::fprintf(out, "error %s\n", error.c_str());
        std::fclose(out);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char line[512];
    bool ok = child > 0;
    while (in && std::fgets(line, sizeof line, in)) {
        line[std::strcspn(line, "\n")] = 0;
        if (std::strncmp(line, "frames ", 7) == 0) {
            frames.emplace_back(line + 7);
            continue;
        }
        if (std::strncmp(line, "error ", 6) == 0) {
            std::fprintf(stderr, "bench_scene_switches: %s\n", line + 6);
            ok = false;
            continue;
        }
        Result r;
        int used = 0;
        if (std::sscanf(line, "%lf %lf %d %n", &r.worstMs, &r.boundMs, &r.held, &used) >= 3) {
            r.name = line + used;
            results.push_back(r);
        }
    }
    if (in) std::fclose(in);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5, w = 640, h = 960;
    bool showFrames = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--frame") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) w = 640, h = 960;
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            showFrames = true;
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--frame WxH] [--frames]\n", argv[0]);
            return 2;
        }
    }
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> worst;
    std::map<std::string, double> bound;
    std::map<std::string, std::vector<double>> held;
    for (int r = 0; r < rounds; ++r) {
        std::vector<Result> results;
        std::vector<std::string> frames;
        if (!playRound(w, h, results, frames)) return 1;
        if (showFrames)
            for (const std::string& f : frames) std::printf("round %d, %s\n", r + 1, f.c_str());
        for (const Result& res : results) {
            if (!worst.count(res.name)) order.push_back(res.name);
            worst[res.name].push_back(res.worstMs);
            held[res.name].push_back(res.held);
            bound[res.name] = res.boundMs;
        }
    }
    std::printf("worst frame of each switch, %d rounds, %d x %d, every frame drawn\n", rounds, w, h);
    std::printf("%-28s %10s %10s %8s %6s\n", "switch", "median ms", "max ms", "goal ms", "held");
    bool within = true;
    for (const std::string& name : order) {
        const auto& v = worst[name];
        const double m = median(v), top = *std::max_element(v.begin(), v.end());
        within = within && m <= bound[name];
        std::printf("%-28s %10.1f %10.1f %8.1f %6.0f%s\n", name.c_str(), m, top, bound[name], median(held[name]),
                    m <= bound[name] ? "" : "  over");
    }
    std::printf("%s\n", within ? "every switch within its goal" : "some switches over their goal");
    return 0;
}
