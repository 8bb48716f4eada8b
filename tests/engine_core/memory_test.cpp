// Ownership: weak references, and scenes that leave nothing behind.

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace core_test {
namespace {

class MemoryTest : public CoreTest {};

TEST_F(MemoryTest, WeakReferencesReadNullOnceTheNodeIsDestroyed) {
    Scene* scene = runningScene();
    Node* node = Node::create();
    scene->addChild(node);
    WeakPtr<Node> weak(node);
    WeakPtr<Node> copy = weak;
    frames(1);
    EXPECT_EQ(weak.get(), node);
    node->removeFromParent();  // the tree held the last reference
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(weak);
    // A node that only the pool holds lives until the end of the frame.
    Node* pooled = Node::create();
    WeakPtr<Node> later(pooled);
    EXPECT_EQ(later.get(), pooled);
    frames(1);
    EXPECT_EQ(later.get(), nullptr);
}

// What a node's destruction sets off (here its user object going) already sees the node as gone.
TEST_F(MemoryTest, WeakReferencesReadNullWhileTheNodeIsBeingDestroyed) {
    struct Watcher : Ref {
        WeakPtr<Node> owner;
        WeakPtr<Node> lateOwner;
        Node* raw = nullptr;
        bool* ownerSeen = nullptr;
        ~Watcher() override {
            lateOwner = raw;  // taken only now
            *ownerSeen = owner.get() != nullptr || lateOwner.get() != nullptr;
        }
    };
    bool ownerSeen = true;
    Node* node = Node::create();
    auto* watcher = new Watcher();
    watcher->owner = node;
    watcher->raw = node;
    watcher->ownerSeen = &ownerSeen;
    node->setUserObject(watcher);
    watcher->release();
    frames(1);  // the pool held the node's only reference
    EXPECT_FALSE(ownerSeen);
}

// A scene that carries the usual load: layers, sprites-like children, actions and timers.
Scene* busyScene(int index) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 5; ++i) {
        CountedNode* n = CountedNode::create();
        layer->addChild(n, i % 3 - 1, i);
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)),
                                                            CallFuncN::create([](Node* self) { self->setTag(9); }),
                                                            nullptr)));
        n->schedule([n](float) { n->setRotation(n->getRotation() + 1); }, "spin", 0);
        n->setUserObject(CountedNode::create());
    }
    layer->scheduleOnce([](float) {}, "once", 0.05f * static_cast<float>(index % 4));
    return scene;
}

TEST_F(MemoryTest, AHundredSceneReplacementsLeaveOnlyTheLastScene) {
    const int before = CountedNode::live;
    Director::instance().runWithScene(busyScene(0));
    frames(2);
    for (int i = 1; i <= 100; ++i) {
        Scene* next = busyScene(i);
        if (i % 10 == 0) {
            Director::instance().replaceScene(TransitionFade::create(0.1f, next));
            frames(8);
        } else {
            Director::instance().replaceScene(next);
            frames(2);
        }
    }
    frames(2);
    EXPECT_EQ(CountedNode::live - before, 10);  // five children and their user objects
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 5u);
    EXPECT_EQ(Director::instance().getActionManager().actionCount(), 5u);
    Director::instance().reset();
    EXPECT_EQ(CountedNode::live, before);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
}

TEST_F(MemoryTest, PushedScenesArePoppedWithoutLeaks) {
    const int before = CountedNode::live;
    Director::instance().runWithScene(busyScene(0));
    frames(1);
    for (int i = 0; i < 20; ++i) {
        Director::instance().pushScene(busyScene(i));
        frames(1);
        Director::instance().popScene();
        frames(1);
    }
    EXPECT_EQ(CountedNode::live - before, 10);
    Director::instance().reset();
    EXPECT_EQ(CountedNode::live, before);
}

TEST_F(MemoryTest, DestroyedNodesLeaveNoTimersOrActions) {
    Scene* scene = runningScene();
    {
        Node* n = Node::create();
        scene->addChild(n);
        n->schedule([](float) {}, "a", 0.5f);
        n->scheduleUpdate();
        n->runAction(MoveBy::create(5, Vec2(1, 1)));
        frames(1);
        // Taken out without clean-up and dropped: the destructor still unschedules everything.
        n->retain();
        n->removeFromParentAndCleanup(false);
        EXPECT_EQ(Director::instance().getScheduler().timerCount(), 1u);
        n->release();
    }
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
    EXPECT_EQ(Director::instance().getActionManager().actionCount(), 0u);
    frames(2);
}

}  // namespace
}  // namespace core_test
