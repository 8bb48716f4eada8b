/*
 * Implements the basic element of the scene tree: a local transform computed on demand, an ordered
 * list of retained children, and the hooks that enter, leave and clean up whole subtrees.
 * Transform setters only mark the node, and the matrix is rebuilt when a visit or a coordinate
 * conversion next asks for it. Actions and timers are kept by the Director's managers and start
 * paused while the node is not running. Drawing goes from visit to drawTree, by way of
 * visitThroughGrid when a grid is set.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Grid.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Ties between equal z-orders are broken by this counter, so siblings keep their order of addition.
unsigned g_orderOfArrival = 0;

Scheduler& scheduler() { return Director::instance().getScheduler(); }
ActionManager& actionManager() { return Director::instance().getActionManager(); }

// A retained copy of a child list: callbacks may add, remove or destroy children meanwhile.
class ChildSnapshot {
public:
    // Each node in the copy holds an extra reference until the snapshot goes, so its pointer stays
    // valid even after removal. Callers still check parent_ to skip children that left meanwhile.
    explicit ChildSnapshot(const std::vector<Node*>& children) : nodes_(children) {
        for (Node* n : nodes_) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : nodes_) n->release();
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return nodes_; }

private:
    std::vector<Node*> nodes_;
};

}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    return autoreleasedIfInitialised(node, node->init());
}

bool Node::init() { return true; }

Node::~Node() {
    // Nothing may keep calling into a destroyed node.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (child->running_) child->onExit();
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
    if (grid_) grid_->release();
}

// --- transform properties ---

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    size_ = size;
    markTransformDirty();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing keeps the object alive when the same one is set again.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->parent_) {
        log("addChild: ignored a %s child", !child ? "null" : child == this ? "self" : "parented");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = z;
    child->tag_ = tag;
    child->orderOfArrival_ = ++g_orderOfArrival;
    // Its cached world transform was not computed under this parent, so the next visit must place
    // it even when the parent itself has not moved.
    child->worldDirty_ = true;
    if (!children_.empty()) {
        const Node* last = children_.back();
        // The child has the newest arrival number, so a tie in z-order is already in place. After
        // a last child at 0, adding another at 0 leaves the list sorted, while adding one at -1
        // marks it.
        if (last->zOrder_ > z) childrenUnsorted_ = true;
    }
    children_.push_back(child);
    if (running_) {
        RefPtr<Node> guard(child);  // the child may remove itself while entering
        child->onEnter();
        // onEnter may have detached the child or made it leave; the second hook must not reach it
        // then.
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // A child can still name this node as its parent yet be off the list while
    // removeAllChildrenWithCleanup is calling its hooks; that call then releases it.
    if (it == children_.end()) return;
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit callbacks may already have taken the child out.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Hooks run against an emptied list: a removeChild from inside one returns early instead of
    // releasing twice, and a child added by one lands in the new list and stays.
    children.swap(children_);
    childrenUnsorted_ = false;
    for (Node* child : children) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    // Releasing waits for a second pass, so that siblings are still alive while the hooks of the
    // others run.
    for (Node* child : children) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = z;
    // The new number moves the child after its siblings of equal z-order even if z is unchanged: A
    // and B at 0 become B, A once A is reordered to 0.
    child->orderOfArrival_ = ++g_orderOfArrival;
    childrenUnsorted_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // Sorting is put off until the order is needed, so several additions or reorderings in a row
    // cost one sort.
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenUnsorted_) return;
    // Insertion sort: the list is nearly sorted and this allocates nothing.
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* n = children_[i];
        size_t j = i;
        while (j > 0 && (children_[j - 1]->zOrder_ > n->zOrder_ ||
                         (children_[j - 1]->zOrder_ == n->zOrder_ &&
                          children_[j - 1]->orderOfArrival_ > n->orderOfArrival_))) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = n;
    }
    childrenUnsorted_ = false;
}

Node* Node::getRootNode() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The cast yields null when the topmost ancestor is not a Scene, as in a subtree not yet
    // attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- life ---

void Node::onEnter() {
    // Running first: a child added by a sibling's onEnter then enters through addChild.
    running_ = true;
    {
        ChildSnapshot snapshot(getChildren());
        for (Node* child : snapshot.nodes()) {
            if (child->parent_ == this && !child->running_) child->onEnter();
        }
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so that a child added by one of their hooks is not
    // entered into a node on its way out.
    running_ = false;
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Unlike onExit, which only pauses, this discards the actions, timers and grids of the whole
    // subtree. The children stay attached.
    stopAllActions();
    unscheduleAllSelectors();
    setGrid(nullptr);
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->cleanup();
    }
}

// --- transforms ---

const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const Vec2 ap = getAnchorPointInPoints();
    float cr = 1, sr = 0;
    if (rotation_ != 0) {
        const float r = degToRad(rotation_);
        cr = std::cos(r);
        sr = std::sin(r);
    }
    const float tx = skewX_ != 0 ? std::tan(degToRad(skewX_)) : 0.0f;
    const float ty = skewY_ != 0 ? std::tan(degToRad(skewY_)) : 0.0f;
    // rotate (clockwise on screen) · scale · skew
    AffineTransform t;
    // At 90 degrees with scale 1 and no skew, a and d are about 0, b is -1 and c is 1. The point
    // (1, 0) therefore goes to (0, -1), which is down because y points up: a clockwise turn.
    t.a = cr * scaleX_ + sr * scaleY_ * ty;
    t.c = cr * scaleX_ * tx + sr * scaleY_;
    t.b = -sr * scaleX_ + cr * scaleY_ * ty;
    t.d = -sr * scaleX_ * tx + cr * scaleY_;
    Vec2 origin = position_;
    // The translation below puts the anchor point at origin. With an anchor point of (160, 240),
    // position (0, 0) and no rotation, scale or skew, tx is -160; ignoring the anchor adds it back
    // first, so tx is 0 and the corner sits at the position.
    if (ignoreAnchor_) origin += ap;
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each step applies the parent's matrix after the child's. The chain is built from local
    // transforms and not from world_, which only visits refresh and which may be behind.
    for (const Node* p = parent_; p; p = p->parent_) t = AffineTransform::concat(t, p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const {
    // The box is in the parent's coordinates and covers this node's own content size, not its
    // children.
    return nodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running waits, paused, until onEnter resumes the node.
    actionManager().addAction(action, this, !running_ || timersPaused_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    scheduler().schedule(this, selector, interval, repeat, delay, !running_ || timersPaused_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { scheduler().unschedule(this, selector); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return scheduler().isScheduled(this, selector); }

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(this, std::move(callback), key, interval, repeat, delay, !running_ || timersPaused_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, !running_ || timersPaused_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::pauseSchedulerAndActions() {
    // Remembered so that actions and timers added while paused start paused too.
    timersPaused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    timersPaused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // A node is placed again when an ancestor moved or when it was marked itself; otherwise world_
    // from an earlier visit is reused.
    const bool dirty = parentDirty || worldDirty_;
    if (!visible_) {
        // Not drawn now; its world transform is brought up to date when it is shown again.
        if (dirty) worldDirty_ = true;
        return;
    }
    if (dirty) {
        world_ = AffineTransform::concat(nodeToParentTransform(), parentToWorld);
        worldDirty_ = false;
    }
    if (grid_ && visitThroughGrid(renderer)) return;
    drawTree(renderer, world_, dirty);
}

void Node::drawTree(Renderer& renderer, const AffineTransform& toWorld, bool dirty) {
    sortChildrenIfNeeded();
    // Indexed loops: a child's visit may add or remove siblings without invalidating anything.
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        // Negative z-orders are drawn beneath the node's own content: children at -1, 0 and 2 give
        // child -1, the node, child 0, child 2. The second loop goes on from the same i.
        if (child->zOrder_ >= 0) break;
        child->retain();
        child->visit(renderer, toWorld, dirty);
        child->release();
    }
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        child->retain();
        child->visit(renderer, toWorld, dirty);
        child->release();
    }
}

// --- grid effects ---

void Node::setGrid(GridBase* grid) {
    if (grid) grid->retain();
    if (grid_) grid_->release();
    grid_ = grid;
}

bool Node::visitThroughGrid(Renderer& renderer) {
    RefPtr<GridBase> grid(grid_);  // an effect stopped while drawing may let it go
    if (!grid->isActive() || !grid->beginCapture(renderer)) return false;
    // Children are placed in the capture's space and not under world_, which is applied once when
    // the grid itself is drawn. Passing true makes them recompute their place even if nothing
    // moved.
    drawTree(renderer, grid->captureTransform(), true);
    grid->endCapture(renderer);
    grid->draw(renderer, world_);
    // The children were placed in the grid's space: the next visit places them again.
    worldDirty_ = true;
    return true;
}

}  // namespace engine
