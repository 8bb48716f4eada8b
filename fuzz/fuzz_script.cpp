// The automation script parser and the command line on arbitrary input: no crash, and what they
// accept keeps its promises (finite numbers, line numbers in range, shot names inside the folder).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/harness/Script.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text) lines += c == '\n';

    engine::harness::Script script = engine::harness::parseScript(text);
    if (script.ok()) {
        for (const auto& c : script.commands) {
            check(c.line >= 1 && c.line <= lines);
            check(finite(c.from) && finite(c.to));
            check(std::isfinite(c.seconds) && c.seconds >= 0);
            check(std::isfinite(c.ax) && std::isfinite(c.ay) && std::isfinite(c.az));
            if (c.op == engine::harness::Op::Shot) check(engine::harness::isValidShotName(c.name));
        }
    } else {
        check(script.commands.empty());
        check(script.error->line >= 1 && script.error->line <= lines);
        check(script.error->message.rfind("line " + std::to_string(script.error->line) + ": ", 0) == 0);
    }

    // The same bytes as a command line, one argument per line.
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= text.size() && args.size() < 64) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        args.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    engine::platform::ParseResult r = engine::platform::parseCommandLine(args);
    if (r.ok) {
        check(r.options.frameWidth >= 1 && r.options.frameWidth <= 16384);
        check(r.options.frameHeight >= 1 && r.options.frameHeight <= 16384);
        check(r.options.lang.empty() || r.options.lang.size() == 2);
        check(r.options.script.empty() || r.options.headless);
    } else {
        check(!r.error.empty());
    }
    return 0;
}
