/*
 * Has two threads use the shared key-value store at once, one of them also flushing to disk, then
 * reloads the file and checks the final values. Each key has a single writing thread, so the game
 * thread can expect to read back its own integer at once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/services/UserDefault.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

// The host thread writes and flushes while the game thread reads and writes other keys.
TEST(UserDefaultThreads, HostAndGameThreadsShareTheStore) {
    servicetest::ScratchDir dir;
    auto& store = engine::UserDefault::instance();
    store.setPath(dir.file("UserDefault.json"));
    constexpr int kRounds = 2000;

    std::thread host([&] {
        for (int i = 0; i < kRounds; ++i) {
            store.setBoolForKey("isAdColonyAdAvailable", i % 2 == 0);
            if (i % 100 == 0) store.flush();
        }
        store.flush();
    });
    for (int i = 0; i < kRounds; ++i) {
        store.setIntegerForKey("FallDownHighScore", i);
        (void)store.getBoolForKey("isAdColonyAdAvailable");
        EXPECT_EQ(store.getIntegerForKey("FallDownHighScore"), i);
        store.setFloatForKey("Scale_Ratio", 1.0f);
    }
    host.join();
    ASSERT_TRUE(store.flush());

    store.reload();
    EXPECT_EQ(store.getIntegerForKey("FallDownHighScore"), kRounds - 1);
    // The last round is i = 1999, which stores false. The default of true shows that the value
    // came from the file.
    EXPECT_FALSE(store.getBoolForKey("isAdColonyAdAvailable", true));  // the last write was i odd
    EXPECT_FLOAT_EQ(store.getFloatForKey("Scale_Ratio"), 1.0f);
    store.setPath(dir.file("unused.json"));
}

}  // namespace
