// The headless player in-process, against the engine's demo scene: every input reaches the scene
// at the right point and time, and the trace records what the scene did.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "TestSupport.h"
#include "engine/base/Trace.h"
#include "engine/demo/DemoScene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/platform/harness/Harness.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Menu.h"

using engine::demo::DemoScene;
using engine::harness::Harness;
using harness_test::countEvents;
using harness_test::hasEvent;
using nlohmann::json;

namespace {

// A scene for --start: a layer that counts its frames.
class ProbeLayer : public engine::Layer {
public:
    // The layer is the scene's only child. Tests depend on that when they reach it through
    // getChildren()[0].
    static engine::Scene* scene() {
        auto* s = engine::Scene::create();
        auto* layer = engine::createInit<ProbeLayer>();
        s->addChild(layer);
        return s;
    }
    bool init() override {
        if (!Layer::init()) return false;
        // The layer asks for tilt readings and for a call each frame. The two counters move only
        // in those callbacks, so a test can read from them exactly what was delivered.
        setAccelerometerEnabled(true);
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++frames; }
    void didAccelerate(const engine::Acceleration& a) override {
        ++readings;
        last = a;
    }
    int frames = 0;
    int readings = 0;
    engine::Acceleration last;
};
// The class name is also the name a test passes as the start scene, so renaming the class means
// changing those strings too.
PAVOLUNE_REGISTER_SCENE(ProbeLayer);

// A scene whose Back key asks the program to quit, as the game's exit does.
class QuitLayer : public engine::Layer {
public:
    static engine::Scene* scene() {
        auto* s = engine::Scene::create();
        s->addChild(engine::createInit<QuitLayer>());
        return s;
    }
    bool init() override {
        if (!Layer::init()) return false;
        setKeypadEnabled(true);
        return true;
    }
    // This only asks for the end. The script runner acts on the request once the current command
    // is done, and still plays its last frame.
    void keyBackClicked() override { engine::platform::requestQuit(); }
};
PAVOLUNE_REGISTER_SCENE(QuitLayer);

class DemoHarness : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo plays when no game is installed.
        gameInit_ = engine::platform::nativeInit();
        // Both hooks belong to the whole process and a test may replace either one, so both are
        // saved here and put back in TearDown().
        gameShutdown_ = engine::platform::nativeShutdown();
        engine::platform::setNativeInit({});
        // Capture is switched on before any player starts, so the events of the launch itself are
        // recorded too.
        engine::trace::setCapture(true);
        engine::trace::clearCaptured();
    }
    void TearDown() override {
        // The player stops first, while the test's own hooks are still installed and the trace is
        // still being captured. A test can therefore end, or fail early, without stopping the
        // player itself.
        player_.stop();
        engine::trace::setCapture(false);
        engine::trace::clearCaptured();
        engine::platform::setNativeInit(gameInit_);
        engine::platform::setNativeShutdown(gameShutdown_);
    }
    bool start(int frameW = 640, int frameH = 960, const std::string& startScene = "",
               std::optional<uint64_t> seed = std::nullopt) {
        engine::platform::Options o;
        o.headless = true;
        o.data = data_.path();
        o.assets = assets_.path();
        o.shots = shots_.path();
        o.frameWidth = frameW;
        o.frameHeight = frameH;
        o.start = startScene;
        o.seed = seed;
        // ASSERT macros need a function returning void, so the failure is recorded by hand and
        // reported to the caller as false. Tests wrap the call in ASSERT_TRUE to stop there.
        if (!player_.start(o)) {
            ADD_FAILURE() << player_.error();
            return false;
        }
        // One frame is played before the test goes on, so the frame counter is not at zero when
        // start() returns. Tests that count frames take a difference for this reason.
        player_.frame();
        return true;
    }
    // Looks through the direct children of the running scene. The result is null when nothing runs
    // or when another scene was opened, and it has to be fetched again after a restart.
    DemoScene* demo() {
        engine::Scene* s = player_.runningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren())
            if (auto* d = dynamic_cast<DemoScene*>(child)) return d;
        return nullptr;
    }
    const std::vector<json>& events() { return engine::trace::captured(); }
    bool logged(const std::string& text) { return hasEvent(events(), {{"ev", "log"}, {"text", text}}); }

    engine::platform::NativeInit gameInit_;
    std::function<void()> gameShutdown_;
    harness_test::ScratchDir data_{"data"}, assets_{"assets"}, shots_{"shots"};
    // Declared after the scratch folders on purpose: C++ destroys members in reverse order, so the
    // player goes away while its folders still exist.
    Harness player_;
};

}  // namespace

TEST_F(DemoHarness, LaunchRunsTheDemoScene) {
    ASSERT_TRUE(start());
    ASSERT_NE(demo(), nullptr);
    EXPECT_TRUE(hasEvent(events(), {{"ev", "scene"}, {"op", "run"}}));
    EXPECT_TRUE(engine::platform::isHeadless());
}

TEST_F(DemoHarness, TapOnTheButtonCountsStoresAndPlays) {
    // The sound is written into the assets folder before the launch, so it is there whenever the
    // scene asks for it.
    harness_test::writeTone(assets_.file(DemoScene::kTapSound), 0.1, 660);
    ASSERT_TRUE(start());
    ASSERT_NE(demo(), nullptr);
    // The node's own origin, taken relative to its anchor, becomes a world position that tap() can
    // use as window points. Here it is 160,150, the point the layer would log below if the touch
    // had got past the button.
    engine::Vec2 button = demo()->button()->convertToWorldSpaceAR(engine::Vec2());
    player_.tap(button.x, button.y);
    EXPECT_EQ(demo()->taps(), 1);
    EXPECT_TRUE(logged("tapped 1"));
    EXPECT_TRUE(hasEvent(events(), {{"ev", "store"}, {"key", "DemoTaps"}, {"value", 1}}));
    EXPECT_TRUE(hasEvent(events(), {{"ev", "flush"}}));
    EXPECT_TRUE(hasEvent(events(), {{"ev", "effect"}, {"op", "play"}, {"file", DemoScene::kTapSound}}));
    // The button claimed the touch: the layer saw none of it.
    EXPECT_EQ(countEvents(events(), {{"ev", "log"}, {"text", "touch began 160.0,150.0"}}), 0u);

    player_.tap(button.x, button.y);
    EXPECT_EQ(demo()->taps(), 2);
    EXPECT_TRUE(hasEvent(events(), {{"ev", "store"}, {"key", "DemoTaps"}, {"value", 2}}));
}

TEST_F(DemoHarness, StoredCountSurvivesARestart) {
    ASSERT_TRUE(start());
    engine::Vec2 button = demo()->button()->convertToWorldSpaceAR(engine::Vec2());
    player_.tap(button.x, button.y);
    player_.tap(button.x, button.y);
    player_.stop();
    // The second launch uses the same data folder, so a count of 2 can only come from what the
    // first run stored.
    ASSERT_TRUE(start());
    ASSERT_NE(demo(), nullptr);
    EXPECT_EQ(demo()->taps(), 2);
}

TEST_F(DemoHarness, TouchesArriveInWindowPoints) {
    ASSERT_TRUE(start());
    // Fractions such as 40.5 and 380.25 are exact in binary, so positions can be compared for
    // equality, and they would reveal any rounding to whole points.
    player_.down(40.5f, 400);
    EXPECT_TRUE(logged("touch began 40.5,400.0"));
    ASSERT_NE(demo()->sparkle(), nullptr);
    EXPECT_TRUE(demo()->sparkle()->isVisible());
    player_.move(60, 380.25f);
    EXPECT_EQ(demo()->sparkle()->getPosition(), engine::Vec2(60, 380.25f));
    player_.up(70, 370);
    EXPECT_TRUE(logged("touch ended 70.0,370.0"));
    EXPECT_FALSE(demo()->sparkle()->isVisible());
}

TEST_F(DemoHarness, DragMovesEveryFrameAlongTheLine) {
    ASSERT_TRUE(start());
    uint64_t before = player_.frameCount();
    // Half a second at 60 frames a second gives the 30 moves.
    player_.drag(20, 300, 300, 440, 0.5);
    // down, 30 moves, up: one frame each.
    EXPECT_EQ(player_.frameCount() - before, 32u);
    EXPECT_TRUE(logged("touch began 20.0,300.0"));
    EXPECT_TRUE(logged("touch ended 300.0,440.0"));
}

TEST_F(DemoHarness, DragStepsLandOnTheLine) {
    ASSERT_TRUE(start());
    // Halfway through a drag the finger is halfway along the line.
    player_.down(0, 200);
    for (int i = 1; i <= 10; ++i) {
        // At i = 5 the finger is at 100,250, the middle of the line from 0,200 to 200,300.
        player_.move(0 + 20.f * i, 200 + 10.f * i);
        EXPECT_EQ(demo()->sparkle()->getPosition(), engine::Vec2(20.f * i, 200 + 10.f * i));
    }
    player_.up(200, 300);
}

TEST_F(DemoHarness, WaitRunsRoundedFramesOfGameTime) {
    ASSERT_TRUE(start());
    struct Case {
        double seconds;
        uint64_t frames;
    } cases[] = {{0.5, 30}, {1.0 / 120 - 1e-6, 0}, {1.0 / 120 + 1e-6, 1}, {0, 0}, {2, 120}};
    for (const auto& c : cases) {
        uint64_t before = player_.frameCount();
        double t0 = player_.gameTime();
        player_.wait(c.seconds);
        EXPECT_EQ(player_.frameCount() - before, c.frames) << c.seconds;
        // Game time advances by whole frames, not by the seconds asked for, so the expected time
        // is computed from the frame count.
        EXPECT_NEAR(player_.gameTime() - t0, double(c.frames) / 60, 1e-6) << c.seconds;
    }
}

TEST_F(DemoHarness, TiltSteersTheBalloonUntilItChanges) {
    ASSERT_TRUE(start());
    engine::Sprite* balloon = demo()->balloon();
    ASSERT_NE(balloon, nullptr);
    float x0 = balloon->getPositionX();
    // One call sets a reading that stays in force until the next tilt() or tiltOff(). The half
    // second that follows delivers it for 30 frames.
    player_.tilt(0.8, 0, -0.6);
    player_.wait(0.5);
    EXPECT_EQ(countEvents(events(), {{"ev", "log"}, {"text", "tilt 0.80,0.00,-0.60"}}), 1u)
        << "the same reading every frame is noted once";
    float x1 = balloon->getPositionX();
    EXPECT_GT(x1, x0 + 50);
    player_.tilt(-0.8, 0, -0.6);
    player_.wait(0.25);
    // Compared with x1, not x0: a quarter of a second the other way must bring the balloon back by
    // more than 25 points from where it had got to.
    EXPECT_LT(balloon->getPositionX(), x1 - 25);
    // A level device holds it still.
    player_.tilt(0, 0, -1);
    player_.wait(0.1);
    float x2 = balloon->getPositionX();
    player_.tiltOff();
    player_.wait(0.5);
    // With the sensor off the balloon must stay where the level reading left it. Any older tilt
    // still being applied would move it during this half second.
    EXPECT_FLOAT_EQ(balloon->getPositionX(), x2);
}

TEST_F(DemoHarness, BackAndLifecycleReachTheGame) {
    harness_test::writeTone(assets_.file(DemoScene::kTapSound), 0.1, 660);
    ASSERT_TRUE(start());
    player_.back();
    EXPECT_TRUE(logged("back"));
    player_.background();
    EXPECT_TRUE(logged("background"));
    EXPECT_TRUE(hasEvent(events(), {{"ev", "effect"}, {"op", "pauseAll"}}));
    // Going to the background must also halt the director, not just notify the scene, and
    // foreground() has to start it again.
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    player_.foreground();
    EXPECT_TRUE(logged("foreground"));
    EXPECT_TRUE(hasEvent(events(), {{"ev", "effect"}, {"op", "resumeAll"}}));
    EXPECT_TRUE(engine::Director::instance().isAnimating());
}

TEST_F(DemoHarness, ShotIsTheFrameAtFrameResolution) {
    // A size other than the default 640 by 960 proves that the picture follows the requested
    // frame.
    ASSERT_TRUE(start(300, 500));
    engine::Image frame = player_.shot();
    EXPECT_EQ(frame.width, 300);
    EXPECT_EQ(frame.height, 500);
    ASSERT_EQ(frame.pixels.size(), size_t(300 * 500 * 4));
    // The sky is lighter at the bottom than at the top, and the scene is not one colour.
    auto at = [&](int x, int y) { return frame.pixels.data() + (size_t(y) * 300 + size_t(x)) * 4; };
    // Four bytes make a pixel and index 2 is blue. Row 10 lies near the top, so rows are counted
    // downwards from there.
    EXPECT_GT(at(150, 10)[2], 150);  // blue sky at the top
    // Only the three colour bytes are compared, leaving out alpha.
    EXPECT_NE(std::vector<uint8_t>(at(5, 5), at(5, 5) + 3), std::vector<uint8_t>(at(150, 490), at(150, 490) + 3));

    ASSERT_TRUE(player_.shot("frame"));
    engine::Image saved;
    ASSERT_TRUE(saved.loadFile(shots_.file("frame.png")));
    EXPECT_EQ(saved.width, 300);
    EXPECT_EQ(saved.height, 500);
    // A shot name may not lead out of the shots folder; such a name is refused with false.
    EXPECT_FALSE(player_.shot("../outside"));
}

TEST_F(DemoHarness, ShotsDrawnOnDemandMatchTheFramesAWindowDraws) {
    // The same input and shots, once drawing every frame as a window does and once drawing only
    // for the shots: the same trace and the same pixels, also for a shot taken in the background.
    auto play = [&](bool everyFrame) {
        // Each pass starts from an empty trace, so the two recordings cover the same span and can
        // be compared whole.
        engine::trace::clearCaptured();
        player_.setDrawEveryFrame(everyFrame);
        std::vector<engine::Image> shots;
        // All returns of the lambda must have one type, so the failure case builds an empty pair.
        // The size check after both passes then stops the test before any indexing.
        if (!start()) return std::make_pair(shots, std::vector<json>());
        player_.drag(20, 300, 300, 420, 0.5);
        player_.tilt(0.5, 0, -0.8);
        player_.wait(0.3);
        shots.push_back(player_.shot());
        player_.down(100, 100);
        shots.push_back(player_.shot());
        player_.up(100, 100);
        player_.background();
        player_.wait(0.2);
        shots.push_back(player_.shot());
        player_.foreground();
        shots.push_back(player_.shot());
        player_.stop();
        // The trace is taken after stop(), so shutdown events are compared too. make_pair copies
        // it, which matters because the next pass clears the captured events.
        return std::make_pair(shots, engine::trace::captured());
    };
    const auto [everyFrame, everyTrace] = play(true);
    const auto [onDemand, onDemandTrace] = play(false);
    ASSERT_EQ(everyFrame.size(), 4u);
    ASSERT_EQ(onDemand.size(), everyFrame.size());
    for (size_t i = 0; i < everyFrame.size(); ++i) {
        EXPECT_EQ(onDemand[i].width, everyFrame[i].width) << i;
        EXPECT_TRUE(onDemand[i].pixels == everyFrame[i].pixels) << "shot " << i;
    }
    // Guards the comparison above: blank or frozen pictures would match each other in both modes,
    // but they could not differ between these two shots.
    EXPECT_FALSE(everyFrame[0].pixels == everyFrame[1].pixels) << "the touch shows a sparkle";
    EXPECT_EQ(onDemandTrace, everyTrace);
    EXPECT_TRUE(hasEvent(onDemandTrace, {{"ev", "log"}, {"text", "background"}}));
}

TEST_F(DemoHarness, ScriptShotsAreTheFramesOfTheirLinesDrawnOnDemandOrEveryFrame) {
    // A script's shots, written by a worker while the script goes on, hold the frame of their own
    // line whether the player draws only for them or every frame as a window does: the same
    // pixels and the same trace. Two shots of one frame, and one in the background, included.
    const auto script = engine::harness::parseScript(
        "drag 20 300 300 420 0.5\nwait 0.3\nshot a\ndown 100 100\nshot b\nshot c\nup 100 100\n"
        "background\nwait 0.2\nshot d\nforeground\nwait 0.1\nshot e\n");
    ASSERT_TRUE(script.ok());
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    auto play = [&](bool everyFrame) {
        engine::trace::clearCaptured();
        player_.setDrawEveryFrame(everyFrame);
        std::vector<engine::Image> shots;
        if (!start()) return std::make_pair(shots, std::vector<json>());
        EXPECT_EQ(player_.run(script), 0) << player_.error();
        // The pictures are read only after run() and stop() have returned, because a worker writes
        // them while the script is playing.
        player_.stop();
        for (const std::string& name : names) {
            engine::Image image;
            EXPECT_TRUE(image.loadFile(shots_.file(name + ".png"))) << name;
            // Both passes use the same file names. Without the removal, a second pass that wrote
            // nothing would load the first pass's pictures and seem to match.
            std::filesystem::remove(shots_.file(name + ".png"));
            shots.push_back(std::move(image));
        }
        return std::make_pair(shots, engine::trace::captured());
    };
    const auto [everyFrame, everyTrace] = play(true);
    const auto [onDemand, onDemandTrace] = play(false);
    ASSERT_EQ(everyFrame.size(), names.size());
    ASSERT_EQ(onDemand.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(onDemand[i].width, 640) << names[i];
        EXPECT_TRUE(onDemand[i].pixels == everyFrame[i].pixels) << "shot " << names[i];
    }
    EXPECT_FALSE(onDemand[0].pixels == onDemand[1].pixels) << "the touch shows a sparkle";
    EXPECT_TRUE(onDemand[1].pixels == onDemand[2].pixels) << "two shots of one frame";
    EXPECT_EQ(onDemandTrace, everyTrace);
}

TEST_F(DemoHarness, StartOpensTheNamedSceneFirst) {
    ASSERT_TRUE(start(640, 960, "ProbeLayer"));
    engine::Scene* s = player_.runningScene();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getChildrenCount(), 1u);
    auto* probe = dynamic_cast<ProbeLayer*>(s->getChildren()[0]);
    ASSERT_NE(probe, nullptr);
    // The probe may already have counted the frame played by start(), so the check is for at least
    // 5.
    player_.frames(5);
    EXPECT_GE(probe->frames, 5);
}

TEST_F(DemoHarness, UnknownStartSceneFailsBeforeLaunching) {
    // The options are built by hand because the fixture's start() would record the expected
    // refusal as a test failure.
    engine::platform::Options o;
    o.headless = true;
    o.data = data_.path();
    o.start = "NoSuchScene";
    EXPECT_FALSE(player_.start(o));
    EXPECT_NE(player_.error().find("unknown scene 'NoSuchScene'"), std::string::npos);
    EXPECT_NE(player_.error().find("Demo"), std::string::npos) << "the message lists the known scenes";
    // No scene event at all means the name was checked before anything was put on screen.
    EXPECT_FALSE(hasEvent(events(), {{"ev", "scene"}}));
}

TEST_F(DemoHarness, ScriptRunsToTheEndWithALastFrame) {
    ASSERT_TRUE(start());
    auto script = engine::harness::parseScript("down 10 10\nup 10 20\nback\n");
    ASSERT_TRUE(script.ok());
    uint64_t before = player_.frameCount();
    EXPECT_EQ(player_.run(script), 0);
    // One frame for each of the three commands and the closing frame make 4.
    EXPECT_EQ(player_.frameCount() - before, 4u);
    EXPECT_TRUE(logged("touch ended 10.0,20.0"));
    EXPECT_TRUE(logged("back"));
}

TEST_F(DemoHarness, QuitEndsTheScriptAfterItsCommand) {
    ASSERT_TRUE(start(640, 960, "QuitLayer"));
    auto script = engine::harness::parseScript("wait 0.1\nback\nwait 1\nshot never\n");
    ASSERT_TRUE(script.ok());
    uint64_t before = player_.frameCount();
    // A quit asked for by the game is a normal end, so the result is 0 just as for a script played
    // to its last line.
    EXPECT_EQ(player_.run(script), 0);
    // wait (6), back (1), the last frame (1); the rest is not played.
    EXPECT_EQ(player_.frameCount() - before, 8u);
    EXPECT_TRUE(logged("the game quit at line 2; the script ends there"));
    EXPECT_FALSE(std::filesystem::exists(shots_.file("never.png")));
}

TEST_F(DemoHarness, NativeInitGetsTheFrameSize) {
    int gotW = 0, gotH = 0, calls = 0;
    // With a hook installed, starting the first scene is the hook's job, so it hands one to the
    // director itself. It receives the frame size in pixels, 300 by 500 here.
    engine::platform::setNativeInit([&](int w, int h) {
        ++calls;
        gotW = w;
        gotH = h;
        engine::Director::instance().runWithScene(DemoScene::scene());
    });
    int shutdowns = 0;
    // The hooks refer to local variables of this test, so the player is stopped inside the body,
    // while those variables still exist.
    engine::platform::setNativeShutdown([&] { ++shutdowns; });
    ASSERT_TRUE(start(300, 500));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotW, 300);
    EXPECT_EQ(gotH, 500);
    EXPECT_NE(demo(), nullptr);
    EXPECT_EQ(engine::Director::instance().getFrameSize(), engine::Size(300, 500));
    // Shutdown must not run before stop(), and then exactly once.
    EXPECT_EQ(shutdowns, 0);
    player_.stop();
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(player_.runningScene(), nullptr);
}

TEST_F(DemoHarness, TiltIsReadEveryFrameWhileTheAppIsInFront) {
    ASSERT_TRUE(start(640, 960, "ProbeLayer"));
    auto* probe = dynamic_cast<ProbeLayer*>(player_.runningScene()->getChildren()[0]);
    ASSERT_NE(probe, nullptr);
    player_.frames(3);
    // The layer has asked for readings, but none arrive until the player has been given a tilt.
    EXPECT_EQ(probe->readings, 0);
    player_.tilt(0.25, -0.5, -0.75);
    player_.frames(5);
    EXPECT_EQ(probe->readings, 5);
    // 0.25, -0.5 and -0.75 are exact in binary, so the values can be compared for equality after
    // their way through the engine.
    EXPECT_DOUBLE_EQ(probe->last.x, 0.25);
    EXPECT_DOUBLE_EQ(probe->last.y, -0.5);
    EXPECT_DOUBLE_EQ(probe->last.z, -0.75);
    player_.background();
    player_.wait(0.5);
    EXPECT_EQ(probe->readings, 5);
    player_.foreground();
    // foreground() plays a frame of its own, which delivers one reading: 5 before the pause and
    // now 6. The 30 frames waited in the background delivered none.
    EXPECT_EQ(probe->readings, 6);
    player_.tiltOff();
    player_.frames(5);
    EXPECT_EQ(probe->readings, 6);
}

TEST_F(DemoHarness, TheSeedReachesTheGamesRandomNumbers) {
    std::set<int> colours;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(start(64, 96, "", seed));
        int first = demo()->balloonColour();
        player_.stop();
        // The same seed is launched twice with a full stop between, so the second colour matches
        // only if the launch seeds the numbers afresh.
        ASSERT_TRUE(start(64, 96, "", seed));
        EXPECT_EQ(demo()->balloonColour(), first) << "seed " << seed;
        player_.stop();
        colours.insert(first);
    }
    // Two seeds may well share a colour, so the test asks only that 12 seeds do not all give the
    // same one.
    EXPECT_GT(colours.size(), 1u) << "different seeds, different balloons";
}

TEST_F(DemoHarness, FindsNodesAndTapsThem) {
    ASSERT_TRUE(start());
    DemoScene* scene = player_.find<DemoScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene, demo());
    // The button is a child of the menu, so finding the menu by type must give the button's
    // parent.
    EXPECT_EQ(player_.find<engine::Menu>(), scene->button()->getParent());
    scene->button()->setTag(4242);
    EXPECT_EQ(player_.findByTag(4242), scene->button());
    EXPECT_EQ(player_.findByTag(987654), nullptr);
    // The button's centre in window points, wherever its anchor is.
    engine::Vec2 c = Harness::centreOf(scene->button());
    // The centre passes through floating-point transforms, hence the small tolerance.
    EXPECT_NEAR(c.x, 160, 0.01);
    EXPECT_NEAR(c.y, 150, 0.01);
    player_.tapNode(scene->button());
    EXPECT_EQ(scene->taps(), 1);
}

TEST_F(DemoHarness, FoldersNotGivenAreTheDefaultsAgain) {
    // The build's generated assets, or the folder the environment names.
    const char* env = std::getenv("PAVOLUNE_ASSETS");
    // A variable that is set but empty counts as not set, and the folder built into the program is
    // used.
    std::string defaultAssets = env && *env ? env : PAVOLUNE_DEFAULT_ASSETS;
    // The engine reports its folders with a closing slash, so one is added here when missing.
    if (defaultAssets.back() != '/') defaultAssets += '/';
    ASSERT_TRUE(start());
    // The first launch uses folders of its own. That gives the second launch something to replace,
    // so assets left over from the first would show.
    EXPECT_EQ(engine::FileUtils::instance().assetsRoot(), assets_.path() + "/");
    EXPECT_EQ(engine::FileUtils::instance().getWritablePath(), data_.path() + "/");
    player_.stop();
    engine::platform::Options o;
    o.headless = true;
    o.data = data_.path();
    ASSERT_TRUE(player_.start(o)) << player_.error();
    // The assets option was left empty this time, so the root must have gone back to the default.
    EXPECT_EQ(engine::FileUtils::instance().assetsRoot(), defaultAssets);
}
