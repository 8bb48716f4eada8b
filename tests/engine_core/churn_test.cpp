// Random churn from inside callbacks: nodes added, removed and destroyed, timers and actions
// started and stopped, scenes switched, all while the frame loop is iterating. Run under the
// address sanitizer this proves the iteration guards; afterwards nothing may be left behind.

#include <random>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace core_test {
namespace {

// Makes random changes to the running scene graph, driven by a generator with a fixed seed. act()
// picks a node and a change, and arm() puts timers and actions on a node whose callbacks call
// act() again, so changes happen between frames and also while the frame loop is iterating. Nodes
// removed without clean-up wait in parked_ and may be added back later. The callbacks capture
// this, so the object has to outlive every timer and action it has started.
class Churn {
public:
    explicit Churn(uint32_t seed) : rng_(seed) {}

    // Gives 0 to n - 1. n must be positive, since 0 would divide by zero.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    // Some node of the running scene (or the scene itself).
    Node* anyNode() {
        // Walks down at most three levels and stops early at a leaf. It gives null when no scene
        // runs or while a fade is the running scene, and act() then does nothing.
        Node* n = Director::instance().getRunningScene();
        if (!n || dynamic_cast<TransitionFade*>(n)) return nullptr;
        for (int depth = pick(4); depth > 0 && n->getChildrenCount() > 0; --depth) {
            n = n->getChildren()[static_cast<size_t>(pick(static_cast<int>(n->getChildrenCount())))];
        }
        return n;
    }

    void act() {
        Node* n = anyNode();
        if (!n) return;
        // The bounds are cumulative: rolls 0 to 13 add a child (14 in 40), roll 34 alone switches
        // scenes (1 in 40), and 35 to 39 toggle visibility.
        const int roll = pick(40);
        if (roll < 14) {
            CountedNode* child = CountedNode::create();
            n->addChild(child, pick(5) - 2, pick(4));
            arm(child);
        } else if (roll < 17) {
            if (n->getParent()) n->removeFromParent();
        } else if (roll < 19) {
            // Taken out without clean-up and kept aside: paused, it may come back later.
            if (n->getParent() && parked_.size() < 8) {
                // The reference is taken before the removal, because the parent may hold the only
                // other one.
                parked_.emplace_back(n);
                n->removeFromParentAndCleanup(false);
            }
        } else if (roll < 21) {
            if (!parked_.empty()) {
                RefPtr<Node> back = parked_.back();
                parked_.pop_back();
                // Adding a node below itself or one of its own descendants would make a cycle. A
                // node that fails these checks is not parked again, and its reference goes with
                // this scope.
                if (!back->getParent() && back.get() != n && !isAncestor(back.get(), n)) n->addChild(back.get());
            }
        } else if (roll < 22) {
            n->removeAllChildren();
        } else if (roll < 24) {
            n->stopAllActions();
        } else if (roll < 26) {
            n->unscheduleAllSelectors();
        } else if (roll < 28) {
            n->removeChildByTag(pick(4));
        } else if (roll < 30) {
            n->setZOrder(pick(5) - 2);
        } else if (roll < 34) {
            arm(n);
        } else if (roll < 35) {
            switchScene();
        } else {
            n->setVisible(!n->isVisible());
        }
    }

    static bool isAncestor(const Node* a, const Node* n) {
        for (const Node* p = n; p; p = p->getParent()) {
            if (p == a) return true;
        }
        return false;
    }

    void dropParked() { parked_.clear(); }

    // Timers and actions whose callbacks churn further.
    void arm(Node* n) {
        // Only three keys exist, so repeated arming soon meets a key already in use on the same
        // node. Intervals run from 0 to 0.15 seconds.
        n->schedule([this](float) { act(); }, "churn" + std::to_string(pick(3)), 0.05f * static_cast<float>(pick(4)),
                    static_cast<unsigned>(pick(5)), 0);
        if (pick(2)) n->scheduleUpdate();
        // The first act() may stop this very sequence or remove its node before the second
        // callback is reached. The move can also have zero duration.
        n->runAction(Sequence::create(MoveBy::create(0.05f * static_cast<float>(pick(3)), Vec2(1, 1)),
                                      CallFunc::create([this] { act(); }),
                                      CallFuncN::create([this](Node*) { act(); }), nullptr));
        if (pick(3) == 0) {
            n->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(0.03f), CallFunc::create([this] { act(); }), nullptr)));
        }
    }

    void switchScene() {
        Scene* s = Scene::create();
        Layer* l = Layer::create();
        s->addChild(l);
        arm(l);
        switch (pick(3)) {
            case 0: Director::instance().replaceScene(s); break;
            case 1: Director::instance().replaceScene(TransitionFade::create(0.1f, s)); break;
            default:
                // Pushes only below a depth of three, so the stack stays small over a long run.
                if (Director::instance().sceneStackSize() < 3) {
                    Director::instance().pushScene(s);
                } else {
                    Director::instance().popScene();
                }
        }
    }

private:
    std::mt19937 rng_;
    std::vector<RefPtr<Node>> parked_;
};

class ChurnTest : public CoreTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ChurnTest, CallbacksThatReshapeTheTreeLeaveNothingBehind) {
    const int before = CountedNode::live;
    Churn churn(GetParam());
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    // The scene becomes the running one only within a frame; before that anyNode() would find
    // nothing.
    frames(1);
    for (int i = 0; i < 30; ++i) churn.arm(layer);
    for (int frame = 0; frame < 600; ++frame) {
        churn.act();  // between frames, as input would
        Director::instance().mainLoop(kFrame);
        if (!Director::instance().getRunningScene() && Director::instance().hasEnded()) break;
    }
    // Parked nodes hang in no scene, so these references would keep them alive and counted below.
    churn.dropParked();
    Director::instance().reset();
    EXPECT_EQ(CountedNode::live, before);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
    EXPECT_EQ(Director::instance().getActionManager().actionCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChurnTest, ::testing::Values(1u, 2u, 3u, 42u, 2024u));

}  // namespace
}  // namespace core_test
