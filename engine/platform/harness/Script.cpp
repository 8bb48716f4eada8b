/*
 * Turns script text into a flat list of commands, or into one error and no commands; nothing is
 * played here. loadScript() reads a file and parseScript() hands text to parseFile(), which checks
 * each line and converts its coordinates. An include line goes through includeInto(), which calls
 * parseFile() again one level deeper and appends the result in place. The units setting is local
 * to each parseFile() call, so it neither enters nor leaves an included file.
 */
#include "engine/platform/harness/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Quoted.h"

namespace engine::harness {
namespace {

constexpr double kWinWidth = 320, kWinHeight = 480;
// The two axes scale differently: 320/768 is about 0.417 and 480/1024 is about 0.469.
constexpr double kDesignWidth = 768, kDesignHeight = 1024;
// Bounds that keep every frame count and coordinate far inside int and float ranges.
constexpr double kMaxSeconds = 24 * 3600;
// Also the bound for tilt readings.
constexpr double kMaxCoordinate = 1e6;

// Splits at white space. A carriage return counts as white space, so lines ending in CR LF give
// the same words.
std::vector<std::string> tokens(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// A finite decimal number, nothing else on the token.
bool number(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // The end test refuses trailing text such as "12abc"; the finite test refuses "inf", "nan" and
    // values too large for a double, such as "1e999".
    if (end != begin + text.size() || !std::isfinite(v)) return false;
    // strtod also reads hexadecimal floats; the script language has decimal numbers only.
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return false;
    out = v;
    return true;
}

}  // namespace

// The middle of the design area, (384, 512), becomes (160, 240), the middle of the window.
Vec2 designToPoints(double x, double y) {
    return Vec2(float(kWinWidth * x / kDesignWidth), float(kWinHeight * y / kDesignHeight));
}

// Without a slash or a leading dot a name can be neither a path nor "..", while dots further in,
// as in "a..b", are plain characters.
bool isValidShotName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

namespace {

// The top script is depth 0, so eight levels of includes may sit below it and a ninth is refused.
// This also ends a script that includes itself.
constexpr int kMaxIncludeDepth = 8;

std::optional<std::string> readText(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    // A directory can open as a stream on some systems, so the type is tested first; with the
    // error code the test reports failure without throwing. An empty file yields an empty string,
    // not nullopt.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Declared ahead because parseFile() and includeInto() call each other.
Script parseFile(std::string_view text, const std::string& baseDir, int depth);

// The commands of an included file, in place of the include line: its units are its own, and an
// error in it names the file and its line.
std::optional<std::string> includeInto(std::vector<Command>& commands, const std::string& name,
                                       const std::string& baseDir, int depth, int line) {
    if (depth >= kMaxIncludeDepth) return "includes nested deeper than " + std::to_string(kMaxIncludeDepth);
    // Joining a path with an absolute name yields that name alone, so baseDir matters only for
    // relative includes.
    const std::string path = (std::filesystem::path(baseDir) / name).lexically_normal().string();
    auto text = readText(path);
    if (!text) return "cannot read the included script " + quoteWord(path);
    // The included file's own folder becomes the base, so its includes are found relative to it.
    Script inner = parseFile(*text, std::filesystem::path(path).parent_path().string(), depth + 1);
    if (!inner.ok()) return "in " + quoteWord(name) + ", " + inner.error->message;
    for (Command& c : inner.commands) {
        // Done again at each level, so a command from a nested include ends up with the line of
        // the include in the top script.
        c.line = line;
        commands.push_back(std::move(c));
    }
    return std::nullopt;
}

Script parseFile(std::string_view text, const std::string& baseDir, int depth) {
    Script script;
    bool design = false;
    int lineNo = 0;
    size_t pos = 0;

    // Drops what was parsed so far, so a script with an error carries no commands. It returns the
    // script so that callers can write "return fail(...)".
    auto fail = [&](const std::string& message) {
        script.commands.clear();
        script.error = ScriptError{lineNo, "line " + std::to_string(lineNo) + ": " + message};
        return script;
    };

    // The last line sets pos to size + 1, which ends the loop. Text ending in a newline therefore
    // gives one more, empty line, which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // The comment starts at the first '#', even inside a word: "shot a#b" asks for a shot
        // named "a".
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto t = tokens(line);
        if (t.empty()) continue;

        const std::string& cmd = t[0];
        const size_t args = t.size() - 1;
        Command c;
        c.line = lineNo;

        auto arity = [&](size_t n) -> bool { return args == n; };
        auto arityError = [&](const char* form) {
            return fail(quoteWord(cmd) + " takes " + form + " (got " + std::to_string(args) +
                        (args == 1 ? " argument)" : " arguments)"));
        };
        // Reads arguments [first, first + n) as numbers.
        auto numbers = [&](size_t first, size_t n, double* out) -> std::optional<std::string> {
            // Returns the first word that is not a number, or nullopt when all were read, so a
            // value here means failure.
            for (size_t k = 0; k < n; ++k) {
                if (!number(t[first + k], out[k])) return t[first + k];
            }
            return std::nullopt;
        };
        // Uses the units in force at this line; a later units line does not touch commands already
        // stored.
        auto point = [&](double x, double y) -> Vec2 {
            return design ? designToPoints(x, y) : Vec2(float(x), float(y));
        };
        auto coordinatesOk = [&](const double* v, size_t n) {
            for (size_t k = 0; k < n; ++k)
                if (std::fabs(v[k]) > kMaxCoordinate) return false;
            return true;
        };

        if (cmd == "wait") {
            if (!arity(1)) return arityError("one number: wait S");
            double s = 0;
            if (auto bad = numbers(1, 1, &s)) return fail("bad number " + quoteWord(*bad));
            // At 60 frames a second the upper bound is 5,184,000 frames, which fits an int.
            if (s < 0 || s > kMaxSeconds) return fail("wait needs 0 to 86400 seconds");
            c.op = Op::Wait;
            c.seconds = s;
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
            if (!arity(2)) return arityError("two numbers: X Y");
            double v[2];
            if (auto bad = numbers(1, 2, v)) return fail("bad number " + quoteWord(*bad));
            // The bound applies to the numbers as written, before any conversion from design
            // units.
            if (!coordinatesOk(v, 2)) return fail("coordinate out of range");
            c.op = cmd == "down" ? Op::Down : cmd == "move" ? Op::Move : cmd == "up" ? Op::Up : Op::Tap;
            c.from = point(v[0], v[1]);
        } else if (cmd == "drag") {
            if (!arity(5)) return arityError("five numbers: drag X1 Y1 X2 Y2 S");
            double v[5];
            if (auto bad = numbers(1, 5, v)) return fail("bad number " + quoteWord(*bad));
            if (!coordinatesOk(v, 4)) return fail("coordinate out of range");
            if (v[4] < 0 || v[4] > kMaxSeconds) return fail("drag needs 0 to 86400 seconds");
            c.op = Op::Drag;
            c.from = point(v[0], v[1]);
            c.to = point(v[2], v[3]);
            c.seconds = v[4];
        } else if (cmd == "back" || cmd == "background" || cmd == "foreground") {
            if (!arity(0)) return arityError("no arguments");
            c.op = cmd == "back" ? Op::Back : cmd == "background" ? Op::Background : Op::Foreground;
        } else if (cmd == "tilt") {
            // Tested before the argument count, since "tilt off" has one argument and a reading
            // has three.
            if (args == 1 && t[1] == "off") {
                c.op = Op::TiltOff;
            } else {
                if (!arity(3)) return arityError("three numbers (tilt AX AY AZ) or 'off'");
                double v[3];
                if (auto bad = numbers(1, 3, v)) return fail("bad number " + quoteWord(*bad));
                // Readings share the coordinate bound but skip point(), so the units setting does
                // not scale them.
                if (!coordinatesOk(v, 3)) return fail("tilt reading out of range");
                c.op = Op::Tilt;
                c.ax = v[0];
                c.ay = v[1];
                c.az = v[2];
            }
        } else if (cmd == "shot") {
            if (!arity(1)) return arityError("one name: shot NAME");
            if (!isValidShotName(t[1]))
                return fail("shot name " + quoteWord(t[1]) +
                            " must be letters, digits, '-', '_' or '.' (not starting with '.')");
            c.op = Op::Shot;
            c.name = t[1];
        } else if (cmd == "include") {
            if (!arity(1)) return arityError("one file: include FILE");
            // The included commands are already in the list, and the include itself is no command,
            // so the push at the end of the loop is skipped.
            if (auto error = includeInto(script.commands, t[1], baseDir, depth, lineNo)) return fail(*error);
            continue;
        } else if (cmd == "units") {
            if (!arity(1) || (t[1] != "design" && t[1] != "points"))
                return fail("'units' takes 'design' or 'points'");
            design = t[1] == "design";
            continue;
        } else {
            return fail("unknown command " + quoteWord(cmd));
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace

Script parseScript(std::string_view text, const std::string& baseDir) { return parseFile(text, baseDir, 0); }

Script loadScript(const std::string& path) {
    auto text = readText(path);
    if (!text) {
        Script script;
        script.error = ScriptError{0, "cannot read script " + quoteWord(path)};
        return script;
    }
    return parseScript(*text, std::filesystem::path(path).parent_path().string());
}

}  // namespace engine::harness
