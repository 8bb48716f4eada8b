#pragma once
// The automation script: one command a line, '#' starts a comment, blank lines are ignored.
//   wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 S | back
//   tilt AX AY AZ | tilt off | background | foreground | shot NAME | units design | units points
//   include FILE
// Coordinates are window points (320 x 480, origin bottom left) or, after "units design", design
// units (768 x 1024) converted with the design-point rule. "include FILE" plays another script in
// place (FILE relative to the including script's folder); it starts in window points and its
// "units" last to its own end. The whole text, includes and all, is checked before anything
// runs; parsing converts every coordinate to window points.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine::harness {

enum class Op { Wait, Down, Move, Up, Tap, Drag, Back, Tilt, TiltOff, Background, Foreground, Shot };

struct Command {
    Op op = Op::Wait;
    int line = 0;        // 1-based line in the script
    Vec2 from;           // touch point (window points); drag start
    Vec2 to;             // drag end
    double seconds = 0;  // wait, drag
    double ax = 0, ay = 0, az = 0;  // tilt, in g
    std::string name;    // shot
};

struct ScriptError {
    int line = 0;
    std::string message;  // "line 3: unknown command 'jump'"
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;
    bool ok() const { return !error.has_value(); }
};

// `baseDir` is the folder included files are found in (empty: the current folder). A command of
// an included file carries the line of its include.
Script parseScript(std::string_view text, const std::string& baseDir = "");
// Reads and parses a file; an unreadable file is an error on line 0.
Script loadScript(const std::string& path);

// A design point (x, y) in window points: (W·x/768, H·y/1024) with W x H = 320 x 480.
Vec2 designToPoints(double x, double y);

// Whether a shot name stays inside the shots folder: letters, digits, '-', '_', '.', not
// starting with '.'.
bool isValidShotName(std::string_view name);

}  // namespace engine::harness
