/*
 * Turns program arguments into an Options value, or into an error message at the first argument
 * that does not fit. The argc/argv overload drops the program name and hands the rest to the
 * vector overload, which walks the list once from left to right, an option taking the following
 * argument when it needs a value. Rules that tie options together are checked after the walk, so
 * their order on the command line does not matter. Unknown options are collected for the game
 * instead of being refused.
 */
#include "engine/platform/CommandLine.h"

#include <cctype>
#include <charconv>
#include <chrono>

#include "engine/base/Quoted.h"

namespace engine::platform {
namespace {

// The error text of --frame spells this limit out, so the two must change together.
constexpr int kMaxFrameSide = 16384;
// Also written out in the error text of --monkey.
constexpr uint64_t kMaxMonkeyEvents = 1000000000;

// Accepts decimal digits only: from_chars takes no leading space or sign for an unsigned type,
// reports overflow through `ec`, and stops at the first other character, so "12px" fails the `ptr
// == end` test. `out` may already hold 12 by then, so use it only on success.
bool parseWhole(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSide(const std::string& text, int& out) {
    uint64_t value = 0;
    // The range is checked on the 64-bit value, before the narrowing to int.
    if (!parseWhole(text, value) || value < 1 || value > uint64_t(kMaxFrameSide)) return false;
    out = int(value);
    return true;
}

// Lowercases the code in place, so "EN" becomes "en". Only the form is checked, not whether such a
// language exists.
bool isLanguageCode(std::string& code) {
    if (code.size() != 2) return false;
    for (char& c : code) {
        // The cast matters because isalpha and tolower are undefined for negative char values
        // other than EOF.
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

// Needs at least one character after the dashes. A lone "-" is therefore no option and can be a
// value, as in "--trace -", and so can "-5".
bool isOptionName(const std::string& arg) { return arg.size() > 2 && arg[0] == '-' && arg[1] == '-'; }

}  // namespace

uint64_t Options::effectiveSeed() const {
    // Tests whether a seed was given, not its value, so an explicit 0 counts.
    if (seed) return *seed;
    if (headless) return 1;
    // The clock is read on each call, so a caller that needs one seed for the whole run must keep
    // the result.
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

bool parseFrameSize(const std::string& text, int& width, int& height) {
    // Splits at the first x. In "640x960x2" the second part is "960x2", which parseSide rejects.
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    // Written only once both sides have parsed, so a failure leaves the caller's size as it was.
    width = w;
    height = h;
    return true;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // The returned result still holds the options read before the error, so check `ok` before
    // using them.
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "-h" || arg == "--help") {
            // Parsing goes on after a help request, so a later bad argument still makes the result
            // an error.
            o.help = true;
            continue;
        }
        if (!isOptionName(arg)) return fail("unexpected argument " + quoteWord(arg));

        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); eq != std::string::npos) {
            // Only the first '=' splits: "--trace=a=b" names the file "a=b".
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Catches "--=x", which passes isOptionName but has no name.
        if (name.empty()) return fail("unexpected argument " + quoteWord(arg));

        // The value of a known option: "--name=value" or the next argument, unless that is the
        // next option ("--trace --headless" lacks its file; "--trace=--odd" names one).
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size() || isOptionName(args[i + 1])) return false;
            // Moving `i` on consumes the value, so the loop does not read it again as an argument.
            out = args[++i];
            return true;
        };
        // Like `value`, but an empty value, as in "--script=", counts as missing.
        auto needs = [&](std::string& out) -> bool {
            if (!value(out)) return false;
            return !out.empty();
        };

        if (name == "headless") {
            if (inlineValue) return fail("--headless takes no value");
            o.headless = true;
        } else if (name == "frame-times") {
            if (inlineValue) return fail("--frame-times takes no value");
            o.frameTimes = true;
        } else if (name == "script") {
            if (!needs(o.script)) return fail("--script needs a file");
        } else if (name == "assets") {
            if (!needs(o.assets)) return fail("--assets needs a folder");
        } else if (name == "data") {
            if (!needs(o.data)) return fail("--data needs a folder");
        } else if (name == "shots") {
            if (!needs(o.shots)) return fail("--shots needs a folder");
        } else if (name == "trace") {
            if (!needs(o.trace)) return fail("--trace needs a file or -");
        } else if (name == "start") {
            if (!needs(o.start)) return fail("--start needs a scene name");
        } else if (name == "frame") {
            std::string text;
            if (!needs(text)) return fail("--frame needs WxH");
            if (!parseFrameSize(text, o.frameWidth, o.frameHeight))
                return fail("--frame " + quoteWord(text) + " is not WxH (whole pixels, 1 to 16384)");
        } else if (name == "lang") {
            std::string text;
            if (!needs(text)) return fail("--lang needs a two-letter code");
            if (!isLanguageCode(text)) return fail("--lang " + quoteWord(text) + " is not a two-letter code");
            o.lang = text;
        } else if (name == "monkey") {
            std::string text;
            if (!needs(text)) return fail("--monkey needs a number of events");
            // Zero is refused because the checks after the loop read a zero `monkey` as not
            // requested.
            if (!parseWhole(text, o.monkey) || o.monkey < 1 || o.monkey > kMaxMonkeyEvents)
                return fail("--monkey " + quoteWord(text) + " is not a number of events (1 to 1000000000)");
        } else if (name == "seed") {
            std::string text;
            if (!needs(text)) return fail("--seed needs a number");
            // Parsed into a local first, so the option is set only by a valid number.
            uint64_t seed = 0;
            if (!parseWhole(text, seed)) return fail("--seed " + quoteWord(text) + " is not a whole number");
            o.seed = seed;
        } else {
            // Passed through to the game. A following argument that is not an option is its value.
            std::string v;
            // "--level 3" stores "3" under "level", while "--level --headless" stores an empty
            // string and leaves --headless for the next turn. A repeated name keeps its last
            // value.
            if (inlineValue) {
                v = *inlineValue;
            } else if (i + 1 < args.size() && !isOptionName(args[i + 1])) {
                v = args[++i];
            }
            o.extra[name] = v;
        }
    }

    // These run after the loop so that "--script a --headless" and "--headless --script a" are
    // both accepted.
    if (!o.script.empty() && !o.headless) return fail("--script plays only with --headless");
    if (o.monkey && !o.headless) return fail("--monkey plays only with --headless");
    if (o.monkey && !o.script.empty()) return fail("--monkey and --script do not play together");
    result.ok = true;
    return result;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

// The defaults and option names here are plain text, so a change to the parser or to effectiveSeed
// has to be repeated by hand.
std::string usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  (no options)        play in a window\n"
           "  --headless          no window: play --script on the headless renderer, 1/60 s frames\n"
           "  --script FILE       the script to play (with --headless)\n"
           "  --monkey EVENTS     play that many random gestures instead (with --headless)\n"
           "  --assets DIR        the assets root (default: the build's generated assets)\n"
           "  --data DIR          the writable folder (stored settings, saved picture)\n"
           "  --frame WxH         the device frame in pixels (default 640x960)\n"
           "  --lang CODE         the device language, two letters (default: from the locale)\n"
           "  --seed N            seeds the random numbers (headless default 1, window: the time)\n"
           "  --start SCENE       open this scene first (after the launch steps), by class name\n"
           "  --trace FILE        write the JSON Lines trace to FILE (- for standard output)\n"
           "  --shots DIR         the folder for screenshots (default: the current folder)\n"
           "  --frame-times       trace how long each scene's frames take (headless: all drawn)\n"
           "  --NAME [VALUE]      any other option is passed to the game\n";
}

}  // namespace engine::platform
