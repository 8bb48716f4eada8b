/*
 * Brings the game up and down around each test and turns design coordinates into taps. Set-up
 * clears the environment, the globals and the trace and makes a fresh data folder, which
 * startGame() then passes to the harness, so a test may prepare stored settings there before
 * starting. Tear-down stops the game before its folder and globals go.
 */
#include "ShellFixture.h"

#include <cstdlib>

#include "engine/platform/harness/Script.h"
#include "shell/Globals.h"

namespace shelltest {

void ShellTest::SetUp() {
    // Analytics settings come from each test's options only.
    ::unsetenv("PAVOLUNE_ANALYTICS_ENDPOINT");
    ::unsetenv("PAVOLUNE_ANALYTICS_TID");
    globals::resetAll();
    engine::trace::setCapture(true);
    engine::trace::clearCaptured();
    data_ = freshFolder("data");
}

void ShellTest::TearDown() {
    harness_.stop();
    engine::trace::clearCaptured();
    engine::trace::setCapture(false);
    globals::resetAll();
    // With an error code the removal does not throw, so a failed clean-up cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
}

bool ShellTest::startGame(const std::string& lang, const std::string& start,
                          std::map<std::string, std::string> extra, int frameWidth, int frameHeight) {
    engine::platform::Options options;
    options.headless = true;
    options.assets = assetsDir();
    options.data = data_.string();
    options.lang = lang;
    options.start = start;
    options.extra = std::move(extra);
    options.frameWidth = frameWidth;
    options.frameHeight = frameHeight;
    const bool ok = harness_.start(options);
    EXPECT_TRUE(ok) << harness_.error();
    // The scene named by `start` takes over at the next frame's switch step.
    if (ok && !start.empty()) harness_.frame();
    return ok;
}

engine::Vec2 ShellTest::design(float x, float y) { return engine::harness::designToPoints(x, y); }

void ShellTest::tapDesign(float x, float y) {
    const engine::Vec2 p = design(x, y);
    harness_.tap(p.x, p.y);
}

void ShellTest::tapPlay() {
    tapDesign(398, 236);
    // Longer than the start screen's 2 s entry, so its buttons are at rest.
    harness_.wait(2.5);
}

}  // namespace shelltest
