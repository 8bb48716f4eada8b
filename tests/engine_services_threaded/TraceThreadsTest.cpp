/*
 * Checks that trace events raised on other threads are stamped with the latest game time without
 * calling the clock there. The game thread advances a plain variable and emits frames while a
 * second thread logs; the captured list is then checked for count and time order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

// The game clock is plain game-thread state; events from another thread never read it.
TEST(TraceThreads, EventsFromOtherThreadsCarryTheLatestGameTime) {
    servicetest::Capture capture;
    double gameTime = 0;  // deliberately not atomic: only the game thread may touch it
    engine::trace::setClock([&] { return gameTime; });

    gameTime = 1.5;
    engine::trace::emit({{"ev", "scene"}, {"op", "run"}, {"name", "HelloWorld"}});
    // Joined before anything else is emitted, so this event is certain to be at index 1, stamped
    // 1.5.
    std::thread host([] { engine::trace::emit({{"ev", "store"}, {"key", "isAdColonyAdAvailable"}, {"value", true}}); });
    host.join();

    std::thread busy([] {
        for (int i = 0; i < 500; ++i) engine::log("host line %d", i);
    });
    for (int i = 0; i < 500; ++i) {
        gameTime += 1.0 / 60;
        engine::trace::emit({{"ev", "frame"}});
    }
    busy.join();
    // The clock refers to a local variable, so it is removed before that variable goes away.
    engine::trace::setClock(nullptr);

    const auto& events = engine::trace::captured();
    // One scene event, one store event, 500 frames and 500 log lines.
    ASSERT_EQ(events.size(), 1002u);
    EXPECT_EQ(events[1]["ev"], "store");
    EXPECT_EQ(events[1]["t"], 1.5);
    double lastFrame = 0;
    size_t logs = 0;
    for (const auto& e : events) {
        double t = e["t"].get<double>();
        EXPECT_GE(t, 1.5);
        if (e["ev"] == "frame") {
            EXPECT_GT(t, lastFrame);
            lastFrame = t;
        }
        logs += e["ev"] == "log";
    }
    EXPECT_EQ(logs, 500u);
}

}  // namespace
