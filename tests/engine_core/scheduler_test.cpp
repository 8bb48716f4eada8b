// Timers and per-frame updates.

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace core_test {
namespace {

// Runs the scheduler through whole director frames and checks when callbacks fire, what elapsed
// time they get and in which order. Ticker records each timer firing and update, and its hooks let
// a test act from inside a callback. SchedulerTest puts one under the running scene and notes the
// clock, so fireFrames can turn recorded times into frame numbers. A test schedules first, then
// steps with frames(), then reads the records.
class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->init();
        // The pool will drop the creation reference, so a caller must add the node to a parent or
        // hold it in a RefPtr to keep it.
        t->autorelease();
        return t;
    }
    void tick(float dt) {
        fires.push_back(Director::instance().getTotalTime());
        passed.push_back(dt);
        // The hook runs after the firing is recorded, so a hook that unschedules this timer still
        // leaves the firing counted.
        if (onTick) onTick();
    }
    void other(float) { ++others; }
    void update(float dt) override {
        ++updates;
        lastUpdate = dt;
        if (onUpdate) onUpdate();
    }
    std::vector<double> fires;
    std::vector<float> passed;
    int others = 0, updates = 0;
    float lastUpdate = 0;
    std::function<void()> onTick, onUpdate;
};

class SchedulerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runningScene();
        ticker = Ticker::create();
        scene->addChild(ticker);
        t0 = Director::instance().getTotalTime();
    }
    // Firing times relative to the start of the test, in frames.
    std::vector<int> fireFrames() const {
        std::vector<int> out;
        // Rounds instead of truncating: a time a hair under 0.1 s gives 5.999 and must count as
        // frame 6.
        for (double t : ticker->fires) out.push_back(static_cast<int>(std::lround((t - t0) * 60)));
        return out;
    }
    Scene* scene = nullptr;
    Ticker* ticker = nullptr;
    double t0 = 0;
};

TEST_F(SchedulerTest, IntervalTimersAccumulateAndPassTheAccumulatedTime) {
    ticker->schedule(schedule_selector(Ticker::tick), 0.1f);
    frames(60);
    EXPECT_EQ(fireFrames(), (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    for (float dt : ticker->passed) EXPECT_NEAR(dt, 0.1f, 1e-5);
    // Frames longer than the interval fire once each, with all the time that passed.
    ticker->passed.clear();
    // 0.25 s holds two whole intervals of 0.1 s, yet one call per frame is expected; a remainder
    // carried over would break the exact comparison below.
    frames(2, 0.25f);
    EXPECT_EQ(ticker->passed, (std::vector<float>{0.25f, 0.25f}));
}

TEST_F(SchedulerTest, IntervalZeroFiresEveryFrame) {
    ticker->schedule(schedule_selector(Ticker::tick));
    frames(3);
    EXPECT_EQ(fireFrames(), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(ticker->passed[0], kFrame);
}

TEST_F(SchedulerTest, RepeatAndDelayCountTheFirings) {
    // After 0.5 s, then twice more every 0.1 s: repeat + 1 firings.
    ticker->schedule(schedule_selector(Ticker::tick), 0.1f, 2, 0.5f);
    frames(120);
    // 0.5 s is frame 30 and each 0.1 s adds 6; the 78 frames after 42 show that no fourth firing
    // comes.
    EXPECT_EQ(fireFrames(), (std::vector<int>{30, 36, 42}));
    EXPECT_FALSE(ticker->isScheduled(schedule_selector(Ticker::tick)));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterTheDelay) {
    ticker->scheduleOnce(schedule_selector(Ticker::tick), 0.25f);
    int keyed = 0;
    // A delay of 0 still waits for a frame and fires once, not on each of the 60.
    ticker->scheduleOnce([&](float) { ++keyed; }, "once", 0);
    frames(60);
    EXPECT_EQ(fireFrames(), (std::vector<int>{15}));
    EXPECT_EQ(keyed, 1);
    // The count covers the whole scheduler, so zero means both one-shot timers were removed after
    // firing.
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, SchedulingAgainChangesTheIntervalOnly) {
    ticker->schedule(schedule_selector(Ticker::tick), 0.5f);
    ticker->schedule(schedule_selector(Ticker::tick), 0.1f);
    int keyed = 0;
    ticker->schedule([&](float) { ++keyed; }, "k", 0.5f);
    ticker->schedule([&](float) { keyed += 100; }, "k", 0.25f);  // same key: the first callback stays
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 2u);
    frames(30);
    EXPECT_EQ(fireFrames(), (std::vector<int>{6, 12, 18, 24, 30}));
    // The new interval of 0.25 s fires at frames 15 and 30; had the second callback replaced the
    // first, this would be 200.
    EXPECT_EQ(keyed, 2);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers) {
    ticker->onTick = [this] {
        ticker->unschedule(schedule_selector(Ticker::tick));
        ticker->schedule(schedule_selector(Ticker::other), 0);
    };
    ticker->schedule(schedule_selector(Ticker::tick), 0);
    frames(1);
    EXPECT_EQ(ticker->fires.size(), 1u);
    EXPECT_EQ(ticker->others, 0);  // added during the pass: runs from the next frame
    frames(3);
    EXPECT_EQ(ticker->fires.size(), 1u);
    EXPECT_EQ(ticker->others, 3);
}

TEST_F(SchedulerTest, UnscheduledOrDestroyedTargetsDoNotFireLaterInTheSameFrame) {
    // Another target, served after the ticker in the same frame, loses its timers (and its life)
    // from inside the ticker's callback.
    const int before = CountedNode::live;
    CountedNode* victim = CountedNode::create();
    scene->addChild(victim);
    int victimFired = 0, siblingFired = 0;
    ticker->schedule(schedule_selector(Ticker::tick), 0);
    ticker->schedule([&](float) { ++siblingFired; }, "sibling", 0);
    victim->schedule([&](float) { ++victimFired; }, "v", 0);
    ticker->onTick = [&] {
        ticker->unschedule("sibling");
        if (victim) victim->removeFromParent();
        // The hook runs again in the second frame, when the node is gone, so the pointer must be
        // null by then.
        victim = nullptr;
    };
    // Drops the pool's reference, so that removeFromParent inside the callback releases the last
    // one and destroys the victim in mid-pass.
    AutoreleasePool::instance().drain();
    frames(2);
    EXPECT_EQ(CountedNode::live, before);
    EXPECT_EQ(victimFired, 0);
    EXPECT_EQ(siblingFired, 0);
}

TEST_F(SchedulerTest, UpdatesRunAfterActionsAndBeforeTimers) {
    std::vector<std::string> order;
    ticker->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { order.push_back("action"); }), DelayTime::create(0), nullptr)));
    ticker->onUpdate = [&] { order.push_back("update"); };
    ticker->onTick = [&] { order.push_back("timer"); };
    // The timer is scheduled before the update, so the expected order can't come from the order of
    // registration.
    ticker->schedule(schedule_selector(Ticker::tick));
    ticker->scheduleUpdate();
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer", "action", "update", "timer"}));
    EXPECT_FLOAT_EQ(ticker->lastUpdate, kFrame);
    ticker->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(ticker->updates, 2);
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeUntilResumed) {
    ticker->schedule(schedule_selector(Ticker::tick), 0.1f);
    frames(3);
    ticker->pauseSchedulerAndActions();
    frames(30);
    EXPECT_TRUE(ticker->fires.empty());
    ticker->resumeSchedulerAndActions();
    frames(3);
    // Three frames before the pause and three after make up the 0.1 s; with 30 paused frames
    // between, that is frame 36.
    EXPECT_EQ(fireFrames(), (std::vector<int>{36}));
}

TEST_F(SchedulerTest, TimersAndActionsStartedWhilePausedWaitForTheResume) {
    ticker->pauseSchedulerAndActions();
    ticker->schedule(schedule_selector(Ticker::tick), 0);
    ticker->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    frames(10);
    EXPECT_TRUE(ticker->fires.empty());
    EXPECT_EQ(ticker->getPositionX(), 0);
    ticker->resumeSchedulerAndActions();
    frames(10);
    // One firing for each frame since the resume; the ten paused frames are not made up.
    EXPECT_EQ(ticker->fires.size(), 10u);
    EXPECT_EQ(ticker->getPositionX(), 10);
}

TEST_F(SchedulerTest, TimersOfAPushedOverScenePauseAndResumeOnPop) {
    ticker->schedule(schedule_selector(Ticker::tick), 0);
    frames(2);
    Scene* top = Scene::create();
    Director::instance().pushScene(top);
    frames(1);  // the push takes effect at the end of this frame's timers
    const size_t atPush = ticker->fires.size();
    EXPECT_FALSE(ticker->isRunning());
    frames(10);
    EXPECT_EQ(ticker->fires.size(), atPush);
    Director::instance().popScene();
    frames(1);
    EXPECT_TRUE(ticker->isRunning());
    frames(2);
    // Only the two frames after the pop add firings; the frame that carries out the pop adds none.
    EXPECT_EQ(ticker->fires.size(), atPush + 2);
}

TEST_F(SchedulerTest, TimersScheduledBeforeEnteringWaitForTheScene) {
    // The node has no parent for five frames, so this reference keeps it alive.
    RefPtr<Ticker> early(Ticker::create());
    early->schedule(schedule_selector(Ticker::tick), 0);
    frames(5);
    EXPECT_TRUE(early->fires.empty());
    scene->addChild(early.get());
    frames(2);
    EXPECT_EQ(early->fires.size(), 2u);
}

TEST_F(SchedulerTest, TargetsThatAreNotNodesUseKeys) {
    Scheduler& s = Director::instance().getScheduler();
    int owner = 0, fired = 0;
    // The address of a local serves as the target's identity.
    s.schedule(&owner, [&](float) { ++fired; }, "service", 0, kRepeatForever, 0, false);
    EXPECT_TRUE(s.isScheduled(&owner, "service"));
    frames(3);
    EXPECT_EQ(fired, 3);
    s.pauseTarget(&owner);
    frames(3);
    EXPECT_EQ(fired, 3);
    s.resumeTarget(&owner);
    // No frame runs between the resume and this call, so a count still at 3 shows the timer is
    // removed and not merely paused.
    s.unschedule(&owner, "service");
    frames(3);
    EXPECT_EQ(fired, 3);
}

}  // namespace
}  // namespace core_test
