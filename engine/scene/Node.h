#pragma once
// The scene-graph node: transform, tree, life, actions and timers.
//
// Transform (applied right to left to a point of the node's own space):
//   translate(position [+ anchorInPoints when ignoring the anchor]) · rotate · scale · skew ·
//   translate(-anchorInPoints),  anchorInPoints = anchor × contentSize.
// Rotation is in degrees, positive clockwise on screen. Opacity and colour apply to the node
// itself only. A node is running while it is in the running scene; its actions and timers are
// paused otherwise.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class GridBase;
class Renderer;
class Touch;
class Node;

using SEL_SCHEDULE = void (Node::*)(float);
#define schedule_selector(_SELECTOR) static_cast<engine::SEL_SCHEDULE>(&_SELECTOR)

inline constexpr unsigned kRepeatForever = 0xfffffffe;
inline constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform properties ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }

    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Changes this node's z-order and re-sorts it among its siblings.
    virtual void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity (0..255) and colour of this node's own content; children are not affected.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);  // retained
    Ref* getUserObject() const { return userObject_; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int z);
    // The first child with this tag, or null.
    Node* getChildByTag(int tag) const;
    // Children sorted by z-order, ties by order of addition.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in, or null.
    Node* getRootNode() const;

    // --- life ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- transforms ---
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    // The axis-aligned box of (0, 0, contentSize) in the parent's space; ignores children.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;
    unsigned getNumberOfRunningActions() const { return numberOfRunningActions(); }

    // --- timers ---
    // A timer fires when its accumulated time reaches the interval (0: every frame), passing the
    // accumulated time; it fires repeat + 1 times (kRepeatForever: forever) after the delay.
    // Scheduling a selector that is already scheduled changes its interval.
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    // The same with a callable and a key naming it.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // update(dt) every frame, after actions and before custom timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Pauses or resumes this node's actions and timers together, including those started while
    // paused. Leaving the running scene pauses, entering it resumes.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---
    // Draws children with z < 0, then draw(), then the rest, in z order. World transforms are
    // recomputed top-down only where something changed; pass parentDirty = true whenever
    // parentToWorld differs from the one given at this node's previous visit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    // Draws this node's own content with its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // The world transform computed during the last visit.
    const AffineTransform& lastWorldTransform() const { return world_; }

    // --- grid effects ---
    // While a grid effect runs on this node, the node and its children are drawn into the grid's
    // texture and shown through its mesh (an inactive grid is drawn past). Retained; clean-up lets
    // it go.
    GridBase* getGrid() const { return grid_; }
    void setGrid(GridBase* grid);

    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    Node();
    void markTransformDirty() { transformDirty_ = worldDirty_ = true; }
    void sortChildrenIfNeeded() const;
    // Children with z < 0, this node's own content, then the other children.
    void drawTree(Renderer& renderer, const AffineTransform& toWorld, bool dirty);
    // True when the tree was drawn through the grid.
    bool visitThroughGrid(Renderer& renderer);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

private:
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenUnsorted_ = false;
    unsigned orderOfArrival_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;  // world_ must be recomputed at the next visit
    bool timersPaused_ = false;  // pauseSchedulerAndActions is in force
    AffineTransform world_;
    GridBase* grid_ = nullptr;  // retained
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
};

}  // namespace engine
