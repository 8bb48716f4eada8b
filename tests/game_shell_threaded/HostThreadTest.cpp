// The host's native methods arrive on the host's own thread while the game runs its frames.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bridges/HostNatives.h"
#include "engine/base/Trace.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/harness/Harness.h"
#include "engine/services/UserDefault.h"
#include "shell/Globals.h"
#include "shell/StoredKeys.h"

// Runs a headless game on the test's thread while a second thread calls the host's native methods,
// then checks the values and log lines they left. The main thread keeps running frames until the
// host thread sets done, joins it, and reads the results only after that.
TEST(HostThread, NativesRunBesideTheGameThread) {
    globals::resetAll();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pavolune-host-thread-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::platform::Options options;
    options.headless = true;
    const char* assets = std::getenv("PAVOLUNE_ASSETS");
    // getenv returns null for an unset variable, and a std::string must not be assigned a null
    // pointer.
    options.assets = assets ? assets : "";
    options.data = data.string();
    options.lang = "en";
    options.start = "HelloWorld";

    // With the trace on, the host thread's log lines and message boxes are traced too.
    engine::trace::setCapture(true);
    engine::harness::Harness harness;
    ASSERT_TRUE(harness.start(options)) << harness.error();

    // Written by one thread and polled by the other, so a plain bool would be a data race.
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < 50; ++i) {
            hostnatives::ScaleMyView(std::to_string(i));
            hostnatives::CPPNativeCallHandler("{\"call\":" + std::to_string(i) + "}");
            // Reached five times, at i = 0, 10, 20, 30 and 40.
            if (i % 10 == 0) hostnatives::isAdColonyAdAvailable();
            std::this_thread::yield();
        }
        hostnatives::AdColonyVideoShown();
        done = true;
    });
    while (!done) harness.frame();
    host.join();
    // Extra frames let the game thread take up anything the last calls left for it.
    harness.frames(2);

    EXPECT_FLOAT_EQ(ScalePixels.load(), 50.0f);
    EXPECT_TRUE(IsScaleWithAnimation.load());
    EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey(keys::isAdColonyAdAvailable));
    int viewScaleLines = 0;
    for (const auto& e : engine::trace::captured()) {
        if (e.value("ev", "") == "log" && e.value("text", "").ends_with(" View Scale")) ++viewScaleLines;
    }
    // One line for each i from 0 to 49: a line lost or torn between the threads would lower the
    // count.
    EXPECT_EQ(viewScaleLines, 50);
    harness.stop();
    engine::trace::clearCaptured();
    engine::trace::setCapture(false);
    globals::resetAll();
    std::filesystem::remove_all(data);
}
