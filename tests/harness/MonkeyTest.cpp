// The monkey in-process: its figures, and a game that stops making progress failing the run.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "engine/base/Trace.h"
#include "engine/platform/Platform.h"
#include "engine/platform/harness/Harness.h"
#include "engine/platform/harness/Monkey.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using engine::harness::Harness;
using engine::harness::Monkey;
using nlohmann::json;

namespace {

// A game that freezes for good at its first touch: its frame loop stops, and coming back from
// the background does not start it again.
class FreezingLayer : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void touchBegan(engine::Touch*) override { engine::Director::instance().stopAnimation(); }
};

class FreezingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        scene->addChild(engine::createInit<FreezingLayer>());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override {}
};

// Keeps the process-wide init and shutdown hooks so that a test can swap them and leave no change
// behind. Trace capture is cleared on the way in and out, so the figures a test reads come from
// its own run.
class MonkeyInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        gameInit_ = engine::platform::nativeInit();
        gameShutdown_ = engine::platform::nativeShutdown();
        engine::trace::setCapture(true);
        engine::trace::clearCaptured();
    }
    void TearDown() override {
        // Stopped first, while the test's own shutdown hook and app_ are still in place.
        player_.stop();
        app_.reset();
        engine::trace::setCapture(false);
        engine::trace::clearCaptured();
        // The hooks a test sets may capture `this`, so the saved ones go back before the fixture
        // is destroyed.
        engine::platform::setNativeInit(gameInit_);
        engine::platform::setNativeShutdown(gameShutdown_);
    }
    void start(const std::string& scene) {
        engine::platform::Options o;
        o.headless = true;
        o.data = data_.path();
        o.assets = assets_.path();
        o.start = scene;
        ASSERT_TRUE(player_.start(o)) << player_.error();
    }
    // The last "monkey" event wins. With none captured the result stays a null json, which a
    // caller can tell from real figures.
    json figures() const {
        json last;
        for (const auto& e : engine::trace::captured())
            if (e.value("ev", "") == "monkey") last = e;
        return last;
    }

    engine::platform::NativeInit gameInit_;
    std::function<void()> gameShutdown_;
    std::unique_ptr<FreezingApp> app_;
    harness_test::ScratchDir data_{"monkey-data"}, assets_{"monkey-assets"};
    // Declared last and so destroyed first, before the scratch folders it was started on are
    // removed.
    Harness player_;
};

TEST_F(MonkeyInProcess, EndsWithItsFiguresInTheTrace) {
    engine::platform::setNativeInit({});  // the engine's demo
    start("Demo");
    Monkey monkey(player_, 7);
    ASSERT_EQ(monkey.run(300), 0) << monkey.error();
    const json f = figures();
    ASSERT_FALSE(f.is_null());
    EXPECT_EQ(f["events"], 300);
    EXPECT_EQ(f["frames"], monkey.figures().frames);
    EXPECT_GE(f["frames"].get<int>(), 300) << "every gesture runs a frame at least";
    // Seconds are played time at 60 frames each, not wall time: 600 frames would have to read
    // 10.0.
    EXPECT_NEAR(f["seconds"].get<double>(), double(monkey.figures().frames) / 60.0, 0.01);
    EXPECT_EQ(f["launches"], 1);
    // Comparing the whole array also rules out a second scene or a repeated name.
    EXPECT_EQ(f["scenes"], json::array({"DemoScene"}));
    EXPECT_NE(monkey.summary().find("300 events, 1 scenes (DemoScene)"), std::string::npos) << monkey.summary();
}

TEST_F(MonkeyInProcess, AGameThatStopsMakingProgressFailsTheRun) {
    // The app is held by the fixture, because it has to outlive this callback: the game goes on
    // running after the hook returns.
    engine::platform::setNativeInit([this](int, int) {
        app_ = std::make_unique<FreezingApp>();
        app_->run();
    });
    engine::platform::setNativeShutdown([this] { app_.reset(); });
    start("");
    Monkey monkey(player_, 3);
    // 5000 is far more than the run should need, so a result of 1 with fewer events shows an early
    // stop.
    EXPECT_EQ(monkey.run(5000), 1);
    EXPECT_NE(monkey.error().find("stopped making progress"), std::string::npos) << monkey.error();
    // It gives up once the game has been still for the stall's length, not at the end.
    EXPECT_LT(monkey.figures().events, 5000u);
    // The lower bound: the game must have been still for kStallEvents events before the run may be
    // called stalled.
    EXPECT_GE(monkey.figures().events, Monkey::kStallEvents);
    // A failed run writes its figures to the trace too, and they agree with the monkey's own
    // count.
    EXPECT_EQ(figures()["events"], monkey.figures().events);
}

}  // namespace
