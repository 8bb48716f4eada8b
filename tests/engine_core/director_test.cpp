// Scene switching, hooks, the frame order and the window metrics.

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Trace.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/services/UserDefault.h"

#include <unistd.h>

#include <filesystem>

using namespace engine;

namespace core_test {

// Scene layers with names of their own, as the game's scenes have.
class TitleLayer : public Layer {
public:
    // The scene is a plain Scene, so the name TitleLayer that the tests expect has to come from
    // its child layer.
    static Scene* scene() {
        Scene* s = Scene::create();
        auto* l = new TitleLayer();
        l->init();
        l->autorelease();
        s->addChild(l);
        return s;
    }
};

class MenuLayer : public Layer {
public:
    static Scene* scene() {
        Scene* s = Scene::create();
        s->addChild(Node::create());  // a helper node ahead of the layer does not name the scene
        auto* l = new MenuLayer();
        l->init();
        l->autorelease();
        s->addChild(l);
        return s;
    }
};

class NamedScene : public Scene {
public:
    // Has no layer at all, so its name can come only from its own class.
    static NamedScene* create() {
        auto* s = new NamedScene();
        s->init();
        s->autorelease();
        return s;
    }
};

namespace {

class DirectorTest : public CoreTest {
protected:
    // Clears the capture after switching it on, so that sceneEvents() reports only what this test
    // caused.
    void SetUp() override {
        CoreTest::SetUp();
        trace::setCapture(true);
        trace::clearCaptured();
    }
    void TearDown() override {
        // The hooks capture locals of the test body by reference, and the director outlives each
        // test, so a hook left in place would write to variables that no longer exist.
        Director::instance().setSceneSwitchHook(nullptr);
        Director::instance().setSceneCreatedHook(nullptr);
        Director::instance().setInputPump(nullptr);
        // The metrics test changes the frame size, which would otherwise carry over to later
        // tests.
        Director::instance().setFrameSize(640, 960);
        trace::setCapture(false);
        CoreTest::TearDown();
    }
    // Turns each captured scene event into "op name", such as "run TitleLayer", in the order of
    // capture. Other events are skipped, also those without an "ev" field.
    static std::vector<std::string> sceneEvents() {
        std::vector<std::string> out;
        for (const auto& ev : trace::captured()) {
            if (ev.value("ev", "") == "scene") out.push_back(ev["op"].get<std::string>() + " " + ev["name"].get<std::string>());
        }
        return out;
    }
    Director& d = Director::instance();
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheSwitchStepOfTheFrame) {
    Scene* a = TitleLayer::scene();
    d.runWithScene(a);
    // runWithScene() only files the request; the scene is entered during the next frame.
    EXPECT_EQ(d.getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    Scene* b = MenuLayer::scene();
    Scene* seenInCallback = nullptr;
    // The request is made from a timer in the middle of a frame. The callback still sees a as
    // running, yet b is running when that same frame ends, so the switch step comes after the
    // timers.
    a->scheduleOnce(
        [&](float) {
            d.replaceScene(b);
            seenInCallback = d.getRunningScene();
        },
        "go", 0);
    int aTimer = 0;
    // Fires once in the frame that switches, ahead of the switch. Two further frames must not
    // raise the count.
    a->getChildren()[0]->schedule([&](float) { ++aTimer; }, "a-timer", 0);
    frames(1);
    EXPECT_EQ(seenInCallback, a);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(d.sceneStackSize(), 1u);
    EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"run TitleLayer", "replace MenuLayer"}));
    frames(2);
    EXPECT_EQ(aTimer, 1);  // the replaced scene was cleaned up
}

TEST_F(DirectorTest, PushAndPopKeepAStackAndPauseTheSceneBelow) {
    Scene* a = TitleLayer::scene();
    d.runWithScene(a);
    frames(1);
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));
    Scene* b = MenuLayer::scene();
    d.pushScene(b);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(d.sceneStackSize(), 2u);
    EXPECT_FALSE(mover->isRunning());
    // Read after the push has taken effect, so the next thirty frames test only the time spent
    // covered.
    const float x = mover->getPositionX();
    frames(30);
    EXPECT_EQ(mover->getPositionX(), x);
    d.popScene();
    frames(1);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_EQ(d.sceneStackSize(), 1u);
    EXPECT_TRUE(mover->isRunning());
    frames(30);
    // The pop takes one frame and thirty more follow, but only those thirty move the node: 60
    // points a second for half a second is 30. The frame that pops runs its actions before the
    // switch.
    EXPECT_NEAR(mover->getPositionX(), x + 30, 1e-3);
    // The pop event names the scene that comes back, not the one that leaves.
    EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"run TitleLayer", "push MenuLayer", "pop TitleLayer"}));
    // Popping the last scene ends the director.
    d.popScene();
    frames(1);
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_TRUE(d.hasEnded());
}

TEST_F(DirectorTest, HooksSeeEveryCreatedSceneAndEverySwitch) {
    std::vector<Scene*> created;
    std::vector<std::pair<Scene*, Scene*>> switches;
    d.setSceneCreatedHook([&](Scene* s) { created.push_back(s); });
    d.setSceneSwitchHook([&](Scene* out, Scene* in) { switches.emplace_back(out, in); });
    Scene* a = Scene::create();
    EXPECT_EQ(created, (std::vector<Scene*>{a}));
    d.runWithScene(a);
    frames(1);
    Scene* b = Scene::create();
    d.replaceScene(b);
    frames(1);
    Scene* c = Scene::create();
    d.pushScene(c);
    frames(1);
    d.popScene();
    frames(1);
    EXPECT_EQ(created, (std::vector<Scene*>{a, b, c}));
    using P = std::pair<Scene*, Scene*>;
    // Four changes take place but two pairs are expected: the replace and the push reach the hook,
    // while the first run and the pop do not.
    EXPECT_EQ(switches, (std::vector<P>{P{a, b}, P{b, c}}));
}

TEST_F(DirectorTest, SeveralRequestsInOneFrameEndOnTheLastAndCleanOnlyWhatLeftTheStack) {
    Scene* a = TitleLayer::scene();
    d.runWithScene(a);
    frames(1);
    int aTimer = 0;
    // Counts once in the frame that applies the push, before a is paused, and once in the second
    // frame after the pop, which gives the 2 expected at the end.
    a->schedule([&](float) { ++aTimer; }, "t", 0);
    // Both requests fall in one frame. The stack goes from a to a and the plain scene, then to a
    // and the menu, so its size is 2 and the plain scene never gets a frame.
    d.pushScene(Scene::create());
    d.replaceScene(MenuLayer::scene());  // replaces the pushed scene, not a
    frames(1);
    EXPECT_EQ(d.sceneStackSize(), 2u);
    d.popScene();
    frames(2);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_GE(aTimer, 2);  // a was only paused, its timer survived
}

TEST_F(DirectorTest, SceneNamesComeFromTheLayerTheSceneOrAnExplicitName) {
    EXPECT_EQ(TitleLayer::scene()->getName(), "TitleLayer");
    EXPECT_EQ(MenuLayer::scene()->getName(), "MenuLayer");
    EXPECT_EQ(NamedScene::create()->getName(), "NamedScene");
    EXPECT_EQ(Scene::create()->getName(), "Scene");
    Scene* s = TitleLayer::scene();
    // An explicit name wins over the one taken from the layer.
    s->setName("Phase9");
    EXPECT_EQ(s->getName(), "Phase9");
    // A transition goes by the name of the scene it brings in, so traces show the real target.
    EXPECT_EQ(TransitionFade::create(0.5f, MenuLayer::scene())->getName(), "MenuLayer");
}

TEST_F(DirectorTest, FadeTransitionHandsOverAtItsEnd) {
    Scene* a = TitleLayer::scene();
    d.runWithScene(a);
    frames(1);
    std::vector<std::pair<Scene*, Scene*>> switches;
    d.setSceneSwitchHook([&](Scene* out, Scene* in) { switches.emplace_back(out, in); });
    Scene* b = MenuLayer::scene();
    // A weak pointer does not keep a alive, so it can show when the director lets go of it.
    WeakPtr<Scene> gone(a);
    d.replaceScene(TransitionFade::create(0.5f, b));
    frames(1);
    EXPECT_TRUE(a->isRunning());  // still shown while it darkens
    // The hook fires once, when the fade starts, and gets the two real scenes rather than the
    // transition.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, a);
    EXPECT_EQ(switches[0].second, b);
    EXPECT_NE(d.getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());  // entered when the fade starts
    // The first frame only installs the fade. After 29 more it has run 29/60 of a second, just
    // short of 0.5; the next frame reaches 30/60 and hands over to b.
    frames(29);
    EXPECT_NE(d.getRunningScene(), b);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(gone.get(), nullptr);  // the outgoing scene left and was released
    EXPECT_EQ(d.sceneStackSize(), 1u);
    EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"run TitleLayer", "replace MenuLayer"}));
    // The hand-over is not a second switch: neither the hook nor the trace reports it.
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(DirectorTest, SwitchDuringAFadeFinishesTheFadeFirst) {
    const int before = CountedNode::live;
    Scene* a = Scene::create();
    a->addChild(CountedNode::create());
    d.runWithScene(a);
    frames(1);
    Scene* b = Scene::create();
    b->addChild(CountedNode::create());
    WeakPtr<Scene> fading(b);
    d.replaceScene(TransitionFade::create(0.5f, b));
    // Four of these frames advance the fade, about 0.07 of its 0.5 seconds, so the next request
    // arrives well inside it.
    frames(5);
    Scene* c = TitleLayer::scene();
    d.replaceScene(c);
    frames(1);
    // One frame is enough: the fade is cut short rather than played out, and b is released with
    // it.
    EXPECT_EQ(d.getRunningScene(), c);
    EXPECT_EQ(fading.get(), nullptr);
    frames(1);
    // a and b held one counted node each, so the count returns to its start only if both scenes
    // are gone.
    EXPECT_EQ(CountedNode::live, before);
}

TEST_F(DirectorTest, PushedFadeKeepsTheSceneBelowForThePop) {
    Scene* a = TitleLayer::scene();
    d.runWithScene(a);
    frames(1);
    int aTimer = 0;
    a->schedule([&](float) { ++aTimer; }, "t", 0);
    Scene* b = MenuLayer::scene();
    d.pushScene(TransitionFade::create(0.2f, b));
    // The fade lasts 12 frames, so 20 leave b as the running scene, with a kept below it on the
    // stack.
    frames(20);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(d.sceneStackSize(), 2u);
    EXPECT_FALSE(a->isRunning());
    // Read after the fade, so ticks that a may still have had during it do not matter.
    const int atPush = aTimer;
    frames(5);
    EXPECT_EQ(aTimer, atPush);
    d.popScene();
    frames(3);
    EXPECT_EQ(d.getRunningScene(), a);
    // Of the three frames, the first applies the pop after its timers have run, and the other two
    // each tick once.
    EXPECT_EQ(aTimer, atPush + 2);
    EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"run TitleLayer", "push MenuLayer", "pop TitleLayer"}));
}

// One frame size with its expected metrics. The viewport is in pixels and may exceed the frame; a
// negative origin is the part cropped on that side.
struct FrameCase {
    int w, h;
    float scale;
    Rect viewport;
    Vec2 topLeftPoint;  // where the frame's top-left pixel lands, in points
};

TEST_F(DirectorTest, FillAndCropMetrics) {
    // The scale is the larger of w/320 and h/480, so the window fills the frame and the excess is
    // cropped evenly. For 1536x2048 that is 4.8 against 4.27: the height becomes 480 * 4.8 = 2304,
    // and (2048 - 2304) / 2 = -128. For 1080x1920 the height decides with 4, the width becomes
    // 1280, and 100 pixels are cut on each side, which is 25 points.
    const FrameCase cases[] = {
        {1536, 2048, 4.8f, {0, -128, 1536, 2304}, {0, 480 - 128 / 4.8f}},
        {1080, 1920, 4.0f, {-100, 0, 1280, 1920}, {25, 480}},
        {640, 960, 2.0f, {0, 0, 640, 960}, {0, 480}},
    };
    for (const FrameCase& c : cases) {
        d.setFrameSize(c.w, c.h);
        EXPECT_FLOAT_EQ(d.getFrameScale(), c.scale) << c.w << "x" << c.h;
        const Rect vp = d.getViewportInPixels();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
        // Frame pixels count down from the top, points count up from the bottom, so pixel (0, 0)
        // lands near y = 480, lower by whatever is cropped.
        const Vec2 tl = d.convertToGL(Vec2(0, 0));
        EXPECT_NEAR(tl.x, c.topLeftPoint.x, 1e-3);
        EXPECT_NEAR(tl.y, c.topLeftPoint.y, 1e-3);
        // The frame's centre is the window's centre, and the conversion inverts.
        const Vec2 centre = d.convertToGL(Vec2(c.w / 2.0f, c.h / 2.0f));
        EXPECT_NEAR(centre.x, 160, 1e-3);
        EXPECT_NEAR(centre.y, 240, 1e-3);
        const Vec2 back = d.convertToUI(d.convertToGL(Vec2(123, 456)));
        EXPECT_NEAR(back.x, 123, 1e-2);
        EXPECT_NEAR(back.y, 456, 1e-2);
        // The window keeps its size in points whatever the frame; only scale and cropping differ.
        EXPECT_EQ(d.getWinSize(), Size(320, 480));
    }
    d.setFrameSize(1536, 2048);
    // 2048 / 4.8 leaves about 426.7 of the 480 points visible, so the visible part starts (480 -
    // 426.7) / 2, about 26.7 points, up.
    EXPECT_NEAR(d.getVisibleSize().height, 2048 / 4.8f, 1e-3);
    EXPECT_NEAR(d.getVisibleOrigin().y, (480 - 2048 / 4.8f) / 2, 1e-3);
}

TEST_F(DirectorTest, StoppedAnimationStillPumpsInputButRunsNothing) {
    int pumps = 0;
    d.setInputPump([&] { ++pumps; });
    Scene* a = runningScene();
    int timer = 0;
    a->schedule([&](float) { ++timer; }, "t", 0);
    const double t = d.getTotalTime();
    d.stopAnimation();
    frames(5);
    // One pump comes from the frame that runningScene() takes and five from the stopped frames.
    EXPECT_EQ(pumps, 6);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(d.getTotalTime(), t);
    d.startAnimation();
    frames(1);
    EXPECT_EQ(timer, 1);
    // The clock goes on by a single frame, so the stopped time is not made up afterwards.
    EXPECT_DOUBLE_EQ(d.getTotalTime(), t + kFrame);
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButNotTheClock) {
    Scene* a = runningScene();
    int timer = 0;
    a->schedule([&](float) { ++timer; }, "t", 0);
    d.pause();
    frames(3);
    EXPECT_EQ(timer, 0);
    // The clock counts the frame of runningScene() and the three paused ones, unlike under
    // stopAnimation().
    EXPECT_NEAR(d.getTotalTime(), 4 * kFrame, 1e-6);
    d.resume();
    frames(1);
    EXPECT_EQ(timer, 1);
}

TEST_F(DirectorTest, ResetForgetsEverything) {
    Scene* a = runningScene();
    a->schedule([](float) {}, "t", 0);
    a->runAction(MoveBy::create(1, Vec2(1, 1)));
    d.pushScene(Scene::create());
    // Lets the push take effect, so reset() faces two scenes on the stack, with a timer and an
    // action belonging to the covered one.
    frames(1);
    d.reset();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.sceneStackSize(), 0u);
    EXPECT_EQ(d.getTotalTime(), 0);
    EXPECT_EQ(d.getScheduler().timerCount(), 0u);
    EXPECT_EQ(d.getActionManager().actionCount(), 0u);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

}  // namespace
// A frame's settings writes are held to its end: the callback that flushes twice sees no file,
// and the frame leaves the content of its last flush.
TEST_F(CoreTest, AFramesSettingsFlushesAreWrittenWhenItEnds) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("pavolune-director-" + std::to_string(::getpid()))).string();
    // A file left by an earlier run would make the existence check below meaningless.
    std::filesystem::remove_all(folder);
    const std::string file = folder + "/UserDefault.json";
    UserDefault& store = UserDefault::instance();
    store.setPath(file);
    Scene* scene = runningScene();
    // Starts as true so that the test also fails if the callback never runs.
    bool existedInFrame = true;
    scene->scheduleOnce([&](float) {
        store.setBoolForKey("Help_1", true);
        store.flush();
        store.setBoolForKey("Help_2", true);
        store.flush();
        existedInFrame = std::filesystem::exists(file);
    }, "flushes", 0);
    frames(1);
    EXPECT_FALSE(existedInFrame);
    // Going to another path and back makes the store load the file again, so the checks below see
    // what reached the disk and not values still in memory.
    store.setPath(folder + "/unused.json");
    store.setPath(file);
    EXPECT_TRUE(store.getBoolForKey("Help_1"));
    EXPECT_TRUE(store.getBoolForKey("Help_2"));
    // The store is shared and outlives this test, so it is pointed away from the file before the
    // folder is deleted.
    store.setPath(folder + "/unused.json");
    std::filesystem::remove_all(folder);
}

}  // namespace core_test
