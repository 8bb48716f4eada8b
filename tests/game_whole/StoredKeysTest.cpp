// Every stored key the game writes is on disk once the store is next flushed, and once the app
// goes to the background, where it may be killed without a word: the minigame picker's counters
// are written without a flush of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/harness/Script.h"
#include "support/GameFixture.h"

namespace {

using nlohmann::json;

class StoredKeys : public GameFixture {
protected:
    // What the store's file holds now, read from the disk itself.
    json onDisk() const {
        std::ifstream in(data_ / "UserDefault.json");
        json stored = json::parse(in, nullptr, false);
        return stored.is_discarded() ? json::object() : stored;
    }
    // The last value of every key written before the trace's last flush.
    static std::map<std::string, json> writtenBeforeLastFlush() {
        std::map<std::string, json> written, flushed;
        for (const auto& e : engine::trace::captured()) {
            if (e.value("ev", "") == "store") written[e["key"]] = e["value"];
            if (e.value("ev", "") == "flush") flushed = written;
        }
        return flushed;
    }
    void tapDesign(double x, double y) {
        const engine::Vec2 p = engine::harness::designToPoints(x, y);
        harness.tap(p.x, p.y);
    }
    // Over Phase 2: the minigame button, then FallDown's in the picker.
    void openFallDownFromThePicker() {
        launch("Phase2");
        harness.wait(1.2);
        tapDesign(530, 970);
        harness.wait(0.5);
        tapDesign(225, 800);
        harness.wait(0.3);
        ASSERT_EQ(sceneName(), "FallDown");
    }
};

TEST_F(StoredKeys, EveryKeyWrittenIsOnDiskAtTheNextFlush) {
    openFallDownFromThePicker();
    // The tap on FallDown's help starts the game and flushes its help key.
    tapDesign(384, 512);
    harness.wait(0.5);
    const auto written = writtenBeforeLastFlush();
    ASSERT_TRUE(written.count("RemainingMiniGameToPlay_1")) << "the picker counts FallDown";
    const json disk = onDisk();
    for (const auto& [key, value] : written) EXPECT_EQ(disk.value(key, json()), value) << key;
}

TEST_F(StoredKeys, AWriteNeverFlushedIsOnDiskOnceTheAppIsInTheBackground) {
    openFallDownFromThePicker();
    ASSERT_FALSE(onDisk().contains("RemainingMiniGameToPlay_1")) << "written, not flushed yet";
    harness.background();
    EXPECT_EQ(onDisk().value("RemainingMiniGameToPlay_1", 0), 1);
    harness.foreground();
}

}  // namespace
