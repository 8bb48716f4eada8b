// The node tree: drawing order, life-cycle recursion, clean-up and changes made mid-iteration.

#include <functional>

#include "CoreFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace core_test {
namespace {

// Watches the node tree through probes that append to one shared log, so the order of draws,
// enters and exits can be compared as a list of strings. Probes can also run a callback from
// inside a draw or an enter, which is how the tests change the tree while it is being walked. The
// remaining tests use plain nodes and check parents, tags, clean-up and ownership directly. The
// log is global, so the fixture empties it before each test.
std::vector<std::string> g_log;

// Records its draws and life-cycle calls under a name.
class Probe : public Node {
public:
    static Probe* create(const std::string& name) {
        auto* p = new Probe();
        p->name = name;
        p->init();
        // The pool takes over the creation reference, so a probe that no parent or caller retains
        // dies at the next drain.
        p->autorelease();
        return p;
    }
    void draw(Renderer&, const AffineTransform& world) override {
        g_log.push_back("draw " + name);
        drawnWorld = world;
        // The hook runs last because it may take this very probe out of the tree.
        if (onDraw) onDraw();
    }
    void onEnter() override {
        // Logged before the base call, which enters the children; the other way round, children
        // would appear ahead of their parent.
        g_log.push_back("enter " + name);
        Node::onEnter();
        // By now the probe's own children have been entered, but its later siblings may not have
        // been.
        if (afterEnter) afterEnter();
    }
    void onExit() override {
        g_log.push_back("exit " + name);
        Node::onExit();
    }
    std::string name;
    AffineTransform drawnWorld;
    std::function<void()> onDraw, afterEnter;
};

class NodeTreeTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_log.clear();
    }
    Renderer renderer;  // no GL: probes draw nothing
    // The identity makes the root's parent space the world, so a recorded transform holds the
    // positions from the root down and nothing else.
    void visit(Node* root) { root->visit(renderer, AffineTransform::identity(), false); }
};

TEST_F(NodeTreeTest, DrawsByZOrderThenArrivalWithNegativeChildrenBeforeTheParent) {
    Probe* root = Probe::create("root");
    root->addChild(Probe::create("a+1"), 1);
    root->addChild(Probe::create("b-1"), -1);
    root->addChild(Probe::create("c0"), 0);
    root->addChild(Probe::create("d-1"), -1);
    root->addChild(Probe::create("e+1"), 1);
    visit(root);
    // Equal z values keep the order of adding: b before d at -1, a before e at 1. Children below
    // zero come before the root's own draw.
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw b-1", "draw d-1", "draw root", "draw c0", "draw a+1",
                                               "draw e+1"}));
    // Re-ordering places the child after the siblings already at its new z.
    Node* b = root->getChildren()[0];
    // The visit left the children in drawing order, so the first entry is b-1 even though it was
    // added second.
    b->setZOrder(1);
    g_log.clear();
    visit(root);
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw d-1", "draw root", "draw c0", "draw a+1", "draw e+1",
                                               "draw b-1"}));
}

TEST_F(NodeTreeTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    Probe* root = Probe::create("root");
    Probe* hidden = Probe::create("hidden");
    hidden->addChild(Probe::create("inner"));
    hidden->setVisible(false);
    root->addChild(hidden);
    visit(root);
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw root"}));
}

TEST_F(NodeTreeTest, WorldTransformsAreRecomputedWhereSomethingChanged) {
    Probe* root = Probe::create("root");
    Probe* mid = Probe::create("mid");
    Probe* leaf = Probe::create("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->setPosition(1, 2);
    visit(root);
    EXPECT_EQ(leaf->drawnWorld.apply(Vec2()), Vec2(1, 2));
    mid->setPosition(10, 0);
    visit(root);
    // The leaf itself didn't change; its world position moved from 1 to 10 + 1 because its parent
    // did.
    EXPECT_EQ(leaf->drawnWorld.apply(Vec2()), Vec2(11, 2));
    // Moved while hidden: shown again, it is drawn where it now belongs.
    mid->setVisible(false);
    visit(root);
    root->setPosition(100, 100);
    // This visit deals with the root's move but skips the hidden branch, so the change must still
    // be noticed when the branch is next shown. The leaf then lands at 100 + 10 + 1 = 111 and 100
    // + 2 = 102.
    visit(root);
    mid->setVisible(true);
    visit(root);
    EXPECT_EQ(leaf->drawnWorld.apply(Vec2()), Vec2(111, 102));
    EXPECT_EQ(leaf->lastWorldTransform().apply(Vec2()), Vec2(111, 102));
}

TEST_F(NodeTreeTest, ANodeKeepsItsFirstParent) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // Adding a child that already has a parent is ignored, as are null and the node itself. To
    // move a node, remove it from its old parent first.
    second->addChild(child);
    second->addChild(nullptr);
    second->addChild(second);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, OpacityAndColourDoNotCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(10);
    parent->setColor(Color3B{1, 2, 3});
    // The child keeps its own defaults, full opacity and white, whatever the parent is set to.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), colors::White);
}

TEST_F(NodeTreeTest, TagsFindTheFirstMatchAndRemoveIt) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    // The removed node can still be read because the pool holds its creation reference until the
    // next drain.
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(NodeTreeTest, EnteringAndLeavingRecurseAndSetTheRunningFlag) {
    Scene* scene = runningScene();
    Probe* a = Probe::create("a");
    // Neither node is running yet, so this adds nothing to the log; both enter when a joins the
    // running scene.
    a->addChild(Probe::create("a1"));
    EXPECT_FALSE(a->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->getChildren()[0]->isRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter a", "enter a1"}));
    g_log.clear();
    a->removeFromParentAndCleanup(false);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->getChildren()[0]->isRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"exit a", "exit a1"}));
    // A node outside any scene has no root, not even itself.
    EXPECT_EQ(Node::create()->getRootNode(), nullptr);
    Node* lone = Node::create();
    scene->addChild(lone);
    EXPECT_EQ(lone->getRootNode(), scene);
}

TEST_F(NodeTreeTest, ChildrenAddedOrRemovedWhileEnteringEnterExactlyOnce) {
    Scene* scene = runningScene();
    Probe* parent = Probe::create("parent");
    Probe* first = Probe::create("first");
    Probe* second = Probe::create("second");
    parent->addChild(first);
    parent->addChild(second);
    // The first child, once entered, removes its sibling and adds a new one.
    first->afterEnter = [parent, second] {
        // This runs while the parent is still going through its children. The second probe leaves
        // before its turn, so it logs neither an enter nor an exit. The new one could be entered
        // both by being added and by the walk, and the log must show it once.
        second->removeFromParent();
        parent->addChild(Probe::create("late"));
    };
    scene->addChild(parent);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter parent", "enter first", "enter late"}));
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    for (Node* child : parent->getChildren()) EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTreeTest, ChildrenRemovedDuringTheVisitAreSafe) {
    Probe* root = Probe::create("root");
    Probe* a = Probe::create("a");
    Probe* b = Probe::create("b");
    root->addChild(a);
    root->addChild(b);
    // The drain below would otherwise destroy the root, which has no parent to hold it.
    root->retain();
    AutoreleasePool::instance().drain();  // only the tree holds a and b now
    a->onDraw = [root] { root->removeAllChildren(); };
    // The callback drops the tree's references to both children while a is still drawing, so the
    // visit has to keep them alive itself. The removed b is then passed over, not drawn.
    visit(root);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw root", "draw a"}));
    root->release();
}

TEST_F(NodeTreeTest, RemovingWithCleanupStopsActionsAndTimersRecursively) {
    Scene* scene = runningScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int fired = 0;
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    // Without an interval the timer fires on each frame, hence two calls after two frames.
    child->schedule([&](float) { ++fired; }, "tick");
    frames(2);
    EXPECT_EQ(fired, 2);
    // Keeps both nodes alive past the removal, so it is the clean-up that stops the action and
    // timer, not their destruction.
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    frames(2);
    EXPECT_EQ(fired, 2);
    parent->release();
}

TEST_F(NodeTreeTest, RemovingWithoutCleanupPausesAndReaddingResumes) {
    Scene* scene = runningScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(11);  // t = 0, then 10 frames
    // At 60 points a second, ten frames of 1/60 s give 10 points; the eleventh is the starting
    // frame at time zero.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    // The earlier frames drained the pool, so the scene holds the only reference and the removal
    // would destroy the node.
    n->retain();
    n->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    scene->addChild(n);
    n->release();
    // Ten frames are enough this time: the action carries on from where it paused and needs no new
    // starting frame, so x goes from 10 to 20.
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
}

TEST_F(NodeTreeTest, DestroyingANodeReleasesItsChildrenAndUserObject) {
    const int before = CountedNode::live;
    {
        Node* parent = Node::create();
        parent->addChild(CountedNode::create());
        parent->setUserObject(CountedNode::create());
        // Draining drops the last reference to the parent, whose destruction must then release the
        // child and the user object. Any reference it failed to give up would leave the live count
        // above its starting value.
        AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(CountedNode::live, before);
}

}  // namespace
}  // namespace core_test
