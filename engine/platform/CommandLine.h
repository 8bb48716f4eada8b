#pragma once
// The program's command line:
//   pavolune [--headless --script FILE | --headless --monkey EVENTS] [--assets DIR] [--data DIR]
//            [--frame WxH] [--lang CODE] [--seed N] [--start SCENE] [--trace FILE|-] [--shots DIR]
//            [--frame-times] [--OPTION [VALUE]]...
// Options the runner does not know are kept for the game ("--analytics-endpoint URL").

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct Options {
    bool headless = false;
    bool help = false;
    std::string script;  // headless: the script to play (none: launch, one frame, exit)
    uint64_t monkey = 0;  // headless: random gestures to play instead of a script (0: none)
    std::string assets;  // empty: $PAVOLUNE_ASSETS, else the build's generated assets
    std::string data;    // empty: the platform's writable folder
    int frameWidth = 640;
    int frameHeight = 960;
    std::string lang;             // two lowercase letters, empty: from the locale
    std::optional<uint64_t> seed;  // empty: 1 headless, the time in a window
    std::string start;            // scene class name, empty: the game's own first scene
    std::string trace;            // file, "-" for standard output, empty: no trace
    std::string shots = ".";      // folder for screenshots
    bool frameTimes = false;      // trace each scene's frame times (headless: every frame drawn)
    std::map<std::string, std::string> extra;

    // The seed in force for this mode.
    uint64_t effectiveSeed() const;
};

struct ParseResult {
    bool ok = false;
    std::string error;  // names the offending argument when !ok
    Options options;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
ParseResult parseCommandLine(int argc, const char* const* argv);
std::string usage(const std::string& program);

// "640x960" -> 640, 960; false unless both are whole numbers in 1..16384.
bool parseFrameSize(const std::string& text, int& width, int& height);

}  // namespace engine::platform
