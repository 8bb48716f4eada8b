// Interval, instant and composite actions at chosen frames (1/60 s steps).
// An action started between frames takes its first step, t = 0, in the next frame; after k more
// frames it is at t = k/60 s.

#include <cmath>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace core_test {
namespace {

// Runs engine actions on a node in a running scene and compares position, look, callbacks and the
// number of running actions at chosen frames. The fixture resets the director, starts a scene and
// adds one plain node to it. A typical test starts an action, calls firstStep() to spend the frame
// at t = 0, and then lets advance() move time on, so that the seconds passed to advance() add up
// to the action's own time. Tests of irregular or very long frames drive the director with their
// own frame times instead.
class ActionTest : public CoreTest {
protected:
    void SetUp() override {
        // Must come first: it resets the director, and would throw away a scene started before it.
        CoreTest::SetUp();
        scene = runningScene();
        node = Node::create();
        scene->addChild(node);
    }
    // The action's first step (t = 0), then nothing else.
    static void firstStep() { frames(1); }
    // Whole frames covering `seconds`.
    static void advance(float seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    // Plain pointers that own nothing. The scene keeps the node, so neither may be used once
    // TearDown has reset the director.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// fmod keeps the sign, so negative results are moved up: -90 becomes 270 and 810 becomes 90.
// Angles that differ by whole turns then compare equal.
float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    return r < 0 ? r + 360 : r;
}

TEST_F(ActionTest, FirstStepIsNextFrameAtTimeZero) {
    node->setPosition(10, 10);
    node->runAction(MoveTo::create(1, Vec2(70, 10)));
    // Starting the action alone does not move the node.
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    frames(1);
    // One frame after t = 0 the node has made 1/60 of its 60 points.
    EXPECT_NEAR(node->getPositionX(), 11, 1e-4);
}

TEST_F(ActionTest, MoveToStartsFromThePositionCapturedWhenItWasRun) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1, Vec2(60, 120)));
    node->setPosition(500, 500);  // ignored: the start was captured
    firstStep();
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    advance(0.25f);
    // A quarter of the way from the captured (0, 0) to (60, 120).
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    advance(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(60, 120));
    // A finished action is taken off the node without being stopped by hand.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionStartedDuringAStepWaitsForTheNextFrame) {
    // The callback starts an action on the very node being stepped, so the set of running actions
    // grows in the middle of the step.
    node->runAction(Sequence::create(CallFunc::create([this] {
                                         node->runAction(MoveBy::create(1, Vec2(60, 0)));
                                     }),
                                     nullptr));
    frames(1);  // the call runs; the new move is not stepped in this frame
    EXPECT_EQ(node->getPositionX(), 0);
    frames(1);  // its first step: t = 0
    EXPECT_EQ(node->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
}

// The frame is counted from t = 0, not from the case before.
struct JumpCase {
    int frame;
    float x, y;
};

TEST_F(ActionTest, JumpByRisesByHeightTimesFourFOneMinusF) {
    // Two jumps of height 50 over 100 points in 1 s: f = frac(2t).
    const JumpCase cases[] = {{6, 10, 32},  // t 0.1, f 0.2: 50·4·0.2·0.8
                              {15, 25, 50}, {30, 50, 0}, {45, 75, 50}, {60, 100, 0}};
    // Frame 15 is t 0.25 and f 0.5, the top of the first jump. At frame 30 f wraps to 0, so the
    // node touches the ground between the jumps.
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1, Vec2(100, 0), 50, 2));
    frames(1);
    int at = 0;
    for (const JumpCase& c : cases) {
        // Runs only the frames still missing: from case 6 to case 15 that is nine.
        frames(c.frame - at);
        at = c.frame;
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-3) << "frame " << c.frame;
        EXPECT_NEAR(node->getPositionY(), c.y, 1e-3) << "frame " << c.frame;
    }
}

TEST_F(ActionTest, JumpToLandsOnItsTargetAddingTheClimb) {
    node->setPosition(10, 20);
    node->runAction(JumpTo::create(0.5f, Vec2(40, 80), 30, 1));
    firstStep();
    advance(0.25f);  // t 0.5: halfway along, at the top of the jump
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    // The straight path from 20 to 80 is at 50 here, and the jump adds its full height of 30.
    EXPECT_NEAR(node->getPositionY(), 50 + 30, 1e-3);
    advance(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(40, 80));
}

// The halfway angle is given within 0 to 360, as wrap360() returns it.
struct RotateCase {
    float from, to, halfway;
};

TEST_F(ActionTest, RotateToTurnsTheShortWayRound) {
    // From 350 to 10 the turn is +20, passing 0 halfway; from 0 to 270 it is -90, passing -45,
    // which is 315. A target of 720 is not treated as no turn at all: 180 at half time fits one
    // full turn.
    const RotateCase cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {720 + 90, 0, 45}, {-30, 30, 0}, {0, 720, 180}, {0, -720, 180}};
    for (const RotateCase& c : cases) {
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        firstStep();
        advance(0.5f);
        EXPECT_NEAR(wrap360(node->getRotation()), c.halfway, 1e-3) << c.from << " to " << c.to;
        advance(0.5f);
        EXPECT_NEAR(wrap360(node->getRotation()), wrap360(c.to), 1e-3) << c.from << " to " << c.to;
        // The node is reused, so a turn still running would disturb the next case.
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ScaleToEndsExactlyOnItsValueWhateverTheFrameTimes) {
    node->setScale(1.7f);
    node->runAction(ScaleTo::create(0.7f, 0.3f));
    firstStep();
    // The frame times cycle through 0.013, 0.024 and 0.035 s. Forty of them add up to 0.949 s,
    // well past the 0.7 s of the action.
    for (int i = 0; i < 40; ++i) Director::instance().mainLoop(0.013f + 0.011f * static_cast<float>(i % 3));
    // Compared exactly, since start plus difference in floats could miss the target by a rounding
    // error.
    EXPECT_EQ(node->getScaleX(), 0.3f);
    EXPECT_EQ(node->getScaleY(), 0.3f);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(ScaleTo::create(0.45f, 0.1f, 2.9f));
    // The first of the 40 frames is t = 0; the other 39 give 0.65 s, more than the 0.45 s needed.
    frames(40);
    EXPECT_EQ(other->getScaleX(), 0.1f);
    EXPECT_EQ(other->getScaleY(), 2.9f);
}

TEST_F(ActionTest, PropertyActionsReachTheirEndValues) {
    node->setOpacity(0);
    node->setColor(Color3B{0, 100, 200});
    // The five actions run side by side, each on a property of its own, so none overwrites
    // another's result.
    node->runAction(FadeTo::create(0.5f, 128));
    node->runAction(TintBy::create(0.5f, 100, -50, 100));
    node->runAction(SkewBy::create(0.5f, 10, -20));
    node->runAction(RotateBy::create(0.5f, 450));
    node->runAction(ScaleBy::create(0.5f, 2, 3));
    firstStep();
    advance(0.25f);
    EXPECT_EQ(node->getOpacity(), 64);
    // Half of the change (100, -50, 100) added to (0, 100, 200).
    EXPECT_EQ(node->getColor(), (Color3B{50, 75, 250}));
    EXPECT_NEAR(node->getSkewX(), 5, 1e-4);
    EXPECT_NEAR(node->getRotation(), 225, 1e-3);
    // From 1 to 3 times the size, the middle is 2.
    EXPECT_NEAR(node->getScaleY(), 2, 1e-4);
    advance(0.25f);
    EXPECT_EQ(node->getOpacity(), 128);
    // Blue would reach 200 + 100 = 300.
    EXPECT_EQ(node->getColor(), (Color3B{100, 50, 255}));  // clamped
    EXPECT_EQ(node->getSkewY(), -20);
    EXPECT_EQ(node->getRotation(), 450);
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    node->runAction(Sequence::create(FadeOut::create(0.1f), TintTo::create(0.1f, 1, 2, 3), nullptr));
    firstStep();
    advance(0.2f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), (Color3B{1, 2, 3}));
    node->runAction(FadeIn::create(0.1f));
    firstStep();
    advance(0.05f);
    // Half of 255 is 127.5, which is expected to round up.
    EXPECT_EQ(node->getOpacity(), 128);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    // Two blinks in 1 s take 0.5 s each: hidden for the first 0.25 s, shown for the rest.
    node->runAction(Blink::create(1, 2));
    firstStep();
    advance(0.1f);  // first half of the first blink
    EXPECT_FALSE(node->isVisible());
    advance(0.3f);  // t 0.4: second half
    EXPECT_TRUE(node->isVisible());
    advance(0.2f);  // t 0.6: first half of the second blink
    EXPECT_FALSE(node->isVisible());
    advance(0.4f);
    EXPECT_TRUE(node->isVisible());
    // Stopped mid-way, the node is not left hidden.
    node->runAction(Blink::create(1, 2));
    firstStep();
    advance(0.1f);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, SequenceFiresSeveralInstantsOfOneFrameInOrder) {
    std::vector<std::string> log;
    // The lambda keeps a reference to log, so log must outlive the actions' last step.
    auto mark = [&log](const char* s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    node->runAction(Sequence::create(DelayTime::create(0.1f), mark("a"), mark("b"),
                                     MoveBy::create(0, Vec2(5, 0)), mark("c"), DelayTime::create(0.1f),
                                     mark("d"), nullptr));
    firstStep();
    advance(0.05f);
    EXPECT_TRUE(log.empty());
    advance(0.05f);
    // The delay ends at 0.1 s, and everything without duration behind it happens in that same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    // A move of zero duration still applies its whole distance.
    EXPECT_EQ(node->getPositionX(), 5);
    advance(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    frames(5);
    EXPECT_EQ(log.size(), 4u);  // nothing fires twice
}

TEST_F(ActionTest, SequencesWithoutDurationRunCompletelyInOneStep) {
    std::vector<int> log;
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back(1); }),
                                     CallFuncN::create([&](Node* n) { log.push_back(n == node ? 2 : -2); }),
                                     Place::create(Vec2(7, 8)), nullptr));
    // Handed over as a bare pointer, so it must stay alive until the callback has run.
    int data = 3;
    node->runAction(Sequence::createWithTwoActions(
        Hide::create(), CallFuncND::create([&](Node*, void* d) { log.push_back(*static_cast<int*>(d)); }, &data)));
    // One frame completes both sequences in the order they were started, which gives 1, 2, 3. A
    // callback given the wrong node would have logged -2.
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    frames(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionTest, InstantAtTheEndOfAnOvershootingEaseFiresOnce) {
    int calls = 0;
    // This ease runs past 1 before it settles, so the sequence inside meets its end early and
    // again at the finish. The callback must not answer each time.
    node->runAction(EaseBackOut::create(
        Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; }), nullptr)));
    firstStep();
    advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, LongFrameJumpsOverWholeMembersButRunsThemAll) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)),
                                     CallFunc::create([&] { log.push_back("after move"); }),
                                     MoveBy::create(0.2f, Vec2(0, 10)),
                                     CallFunc::create([&] { log.push_back("end"); }), nullptr));
    // Spends the step at t = 0; otherwise the long frame below would be that step and move
    // nothing.
    frames(1);
    // Five seconds against a total of 0.4 s: each member must still be brought to its end, or the
    // position would lack a part.
    Director::instance().mainLoop(5);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"after move", "end"}));
}

TEST_F(ActionTest, VectorAndPairFormsBuildTheSameSequence) {
    std::vector<FiniteTimeAction*> list{MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10))};
    Sequence* fromList = Sequence::create(list);
    ASSERT_NE(fromList, nullptr);
    EXPECT_FLOAT_EQ(fromList->getDuration(), 1);
    // An empty list gives no sequence, so callers have to expect null.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    node->runAction(fromList);
    firstStep();
    advance(0.75f);
    // At 0.75 s the first move is complete and the second is halfway through its 0.5 s.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    // A single action makes a sequence too.
    Sequence* single = Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)), nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 0.5f);
}

TEST_F(ActionTest, SpawnRunsMembersTogetherAndLastsAsLongAsTheLongest) {
    Spawn* spawn = Spawn::create(MoveBy::create(1, Vec2(60, 0)), RotateBy::create(0.5f, 90), nullptr);
    // The longer member sets the duration: 1 s, not the sum of 1.5 s.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    firstStep();
    advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    // The turn lasts only 0.5 s, so it is half done while the move has made a quarter.
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    advance(0.25f);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 60);
    // The shorter member holds its end value while the longer one goes on.
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    int calls = 0;
    // The spawn keeps stepping for 0.5 s after the callback has fired, and must not fire it again.
    node->runAction(Spawn::createWithTwoActions(CallFunc::create([&] { ++calls; }), DelayTime::create(0.5f)));
    advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RepeatRunsItsActionNTimesEvenWithinOneFrame) {
    int count = 0;
    // Builds a new sequence for each use, all counting into the same variable.
    auto leg = [&] {
        return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++count; }), nullptr);
    };
    node->runAction(Repeat::create(leg(), 3));
    firstStep();
    advance(0.75f);
    EXPECT_EQ(count, 1);
    // One and a half legs of 10 points; the callback of the second leg is still to come.
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    advance(0.75f);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->runAction(Repeat::create(leg(), 3));
    frames(1);
    // Ten seconds cover all three legs of 0.5 s at once, and each must still move the node and
    // call back: 3 + 3 calls, 30 + 30 points.
    Director::instance().mainLoop(10);
    EXPECT_EQ(count, 6);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    int instant = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    frames(3);
    EXPECT_EQ(instant, 4);
}

TEST_F(ActionTest, RepeatForeverKeepsTheRhythmAcrossCycles) {
    int count = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++count; }), nullptr)));
    firstStep();
    advance(1);
    // The cycles end at 0.25, 0.5, 0.75 and 1 s, the last one in the final frame.
    EXPECT_EQ(count, 4);
    advance(1);
    EXPECT_EQ(count, 8);
    // It does not finish by itself; here it ends only through stopAllActions().
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    advance(1);
    EXPECT_EQ(count, 8);
    // Frames of 0.1 s against a 0.25 s cycle: the left-over time is carried, not lost.
    node->runAction(RepeatForever::create(MoveBy::create(0.25f, Vec2(1, 0))));
    // The first frame is t = 0 even though it lasts 0.1 s.
    frames(1, 0.1f);
    frames(10, 0.1f);  // 1 s
    // Four cycles in 1 s. If the rest were dropped, each cycle would take three frames and the
    // node would be near 3.4.
    EXPECT_NEAR(node->getPositionX(), 4, 1e-3);
}

TEST_F(ActionTest, ReversedActionsPlayBackwards) {
    node->setPosition(30, 0);
    // The reverse of a move by +30 is a move by -30, starting from where the node stands now.
    node->runAction(MoveBy::create(1, Vec2(30, 0))->reverse());
    firstStep();
    advance(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // A reversed sequence runs the reversed members in the opposite order.
    node->setScale(2);
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleBy::create(0.5f, 2), nullptr)->reverse());
    firstStep();
    advance(0.5f);
    // The scaling comes first now, from 2 back to 1, while the position has not changed yet.
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getPositionX(), 0);
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), -10);
    // ReverseTime starts at the end and returns to the start.
    node->setPosition(0, 0);
    node->runAction(ReverseTime::create(MoveBy::create(1, Vec2(0, 60))));
    frames(1);
    // Already the step at t = 0 puts the node at the end of the inner move.
    EXPECT_EQ(node->getPositionY(), 60);
    advance(0.5f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    advance(0.5f);
    EXPECT_EQ(node->getPositionY(), 0);
    // An action with an absolute target does not know where it will start, so it has no reverse
    // and returns null.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    // One member that cannot be reversed makes the whole sequence return null.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2()), DelayTime::create(1), nullptr)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
}

TEST_F(ActionTest, OneActionRunOnTwoNodesMovesBoth) {
    MoveBy* move = MoveBy::create(0.5f, Vec2(10, 0));
    Node* other = Node::create();
    other->setPosition(100, 0);
    scene->addChild(other);
    node->runAction(move);
    // The same object serves both nodes, so each run needs its own start position: 0 goes to 10
    // and 100 goes to 110.
    other->runAction(move);
    firstStep();
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 110);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    MoveBy* move = MoveBy::create(0.5f, Vec2(10, 0));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // A clone carries the distance over but shares no progress with the action it came from.
    other->runAction(move->clone());
    firstStep();
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 10);
}

TEST_F(ActionTest, StoppingFromInsideACallbackIsSafe) {
    int after = 0;
    // The first callback clears the node's actions while they are being stepped. Neither the
    // members behind it nor the second move may take effect afterwards.
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(1, Vec2(5, 5)), nullptr));
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    frames(3);
    EXPECT_EQ(after, 0);
    // Had the second move survived, it would be at about 3.3 after three frames.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NodeRemovedAndDestroyedByItsOwnActionIsSafe) {
    // The counter is shared by all tests, so the check is against its value at the start, not
    // against 0.
    const int before = CountedNode::live;
    // Not retained here: once the frames below have run, the node is gone and the pointer must not
    // be used.
    CountedNode* doomed = CountedNode::create();
    scene->addChild(doomed);
    int after = 0;
    doomed->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; }), nullptr));
    doomed->runAction(MoveBy::create(1, Vec2(1, 0)));
    frames(3);
    EXPECT_EQ(CountedNode::live, before);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Director::instance().getActionManager().actionCount(), 0u);
}

TEST_F(ActionTest, StoppingAnActionThatOwnsAnotherNodeWithActionsIsSafe) {
    const int before = CountedNode::live;
    RefPtr<Node> held(CountedNode::create());
    held->runAction(MoveBy::create(1, Vec2(1, 0)));
    held->runAction(RotateBy::create(1, 10));
    // The callback holds a counted reference to the other node. The delay of 10 s keeps it from
    // running, so only stopping the sequence releases that reference.
    node->runAction(Sequence::create(DelayTime::create(10), CallFunc::create([keep = held] {}), nullptr));
    node->runAction(MoveBy::create(10, Vec2(1, 0)));
    // Gives up the references that create() left to the pool. Otherwise the pool could keep the
    // node alive, and the count below would prove nothing about the callback.
    AutoreleasePool::instance().drain();
    held.reset();  // only the callback keeps the node alive now
    EXPECT_EQ(CountedNode::live, before + 1);
    // Destroying the held node ends that node's actions while this node's are still being removed,
    // so the removal has to cope with being entered again.
    node->stopAllActions();  // destroys the callback, the node and the node's own actions
    EXPECT_EQ(CountedNode::live, before);
    EXPECT_EQ(Director::instance().getActionManager().actionCount(), 0u);
    // Further frames would touch any entry left behind for the destroyed node.
    frames(2);
}

TEST_F(ActionTest, ActionsOfNodesOutsideTheRunningSceneWait) {
    // Held by a RefPtr because no parent keeps it alive yet.
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(30);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose.get());
    // Only now does the action take its step at t = 0; the 30 frames spent waiting do not count,
    // as the 30 points after 0.5 s show.
    firstStep();
    advance(0.5f);
    EXPECT_NEAR(loose->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* a = node->runAction(MoveBy::create(1, Vec2(60, 0)));
    a->setTag(5);
    node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(node->getActionByTag(5), a);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    // Only the move is stopped; the untagged turn goes on and reaches 30 of its 60 degrees.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    firstStep();
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 30, 1e-3);
    // Stopped before its first step, so the scale stays at 1.
    node->stopAction(node->runAction(ScaleTo::create(1, 3)));
    advance(0.5f);
    EXPECT_EQ(node->getScale(), 1);
}

TEST_F(ActionTest, ShowHideToggleAndFlipOnPlainNodes) {
    // Hide and the two toggles leave the node hidden: off, on, off. The flips are given a plain
    // node and must not disturb that.
    node->runAction(Sequence::create(Hide::create(), ToggleVisibility::create(), ToggleVisibility::create(),
                                     FlipX::create(true), FlipY::create(true), nullptr));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
}  // namespace core_test
