/*
 * Collects platform events in a locked queue and hands them to the running scene on the game
 * thread. deliver() takes the whole queue at once and routes each event by its kind. A touch keeps
 * state between events: who receives it is decided when it begins, either one menu or a list of
 * layers, and later moves go there without a new hit test. Handlers may remove layers, change the
 * scene or reset the dispatcher, so the loops over layers work on retained copies and test each
 * layer again just before calling it.
 */
#include "engine/input/InputDispatcher.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"

namespace engine {

namespace input {

namespace {
// Relies on the children being sorted by z, since the first loop stops at the first child that is
// not negative. A parent P with children A (z -1) and B (z 0) gives A, P, B, which frontToBack()
// turns into B, P, A.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}
}  // namespace

// The pointers are not retained, so callers must pick out and retain what they need before running
// any handler. A null root gives an empty list.
std::vector<Node*> frontToBack(Node* root) {
    std::vector<Node*> nodes;
    if (!root) return nodes;
    collectDrawOrder(root, nodes);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

bool isVisibleInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace input

namespace {

// Whether a layer is still part of the running scene (a handler may have removed it).
bool inScene(const Node* node, const Scene* scene) {
    // Running is not enough: the node must also hang under this very scene. A null scene never
    // matches.
    return scene && node->isRunning() && node->getRootNode() == scene;
}

}  // namespace

InputDispatcher& InputDispatcher::instance() {
    // C++ makes the first initialisation of a local static thread-safe, which matters because any
    // thread may be the first to post.
    static InputDispatcher dispatcher;
    return dispatcher;
}

void InputDispatcher::post(const Event& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(event);
}

void InputDispatcher::postTouch(TouchPhase phase, float framePixelX, float framePixelY, int finger) {
    Event e = Event::of(Event::Kind::Touch);
    e.phase = phase;
    e.finger = finger;
    // Stored as raw pixels; the event's kind tells deliver() that they still need converting.
    e.point = Vec2(framePixelX, framePixelY);
    post(e);
}

void InputDispatcher::postTouchPoints(TouchPhase phase, Vec2 windowPoint, int finger) {
    Event e = Event::of(Event::Kind::TouchPoints);
    e.phase = phase;
    e.finger = finger;
    e.point = windowPoint;
    post(e);
}

void InputDispatcher::postBack() { post(Event::of(Event::Kind::Back)); }

void InputDispatcher::postAcceleration(double x, double y, double z) {
    Event e = Event::of(Event::Kind::Acceleration);
    e.ax = x;
    e.ay = y;
    e.az = z;
    post(e);
}

void InputDispatcher::postEnterBackground() { post(Event::of(Event::Kind::Background)); }
void InputDispatcher::postEnterForeground() { post(Event::of(Event::Kind::Foreground)); }

void InputDispatcher::install() {
    Director::instance().setInputPump([] { InputDispatcher::instance().deliver(); });
}

// Unlike cancelTouch(), this tells no menu or layer that its touch is gone. Only the queue is
// covered by the lock; the rest is game-thread state, so call it on that thread.
void InputDispatcher::reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
    }
    touch_.reset();
    touchScene_.reset();
    claimer_.reset();
    receivers_.clear();
    ignoringUntilLift_ = false;
}

void InputDispatcher::deliver() {
    std::deque<Event> events;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The lock is held just for the swap. A handler may then post without deadlocking, and
        // what it posts waits for the next deliver().
        events.swap(queue_);
    }
    // Runs even when no event is queued, so a scene change cancels the touch on the next frame and
    // not only when the finger moves.
    checkSceneSwitch();
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::Kind::Touch:
            deliverTouch(e.phase, Director::instance().convertToGL(e.point), e.finger);
            break;
        case Event::Kind::TouchPoints:
            deliverTouch(e.phase, e.point, e.finger);
            break;
        case Event::Kind::Back:
            deliverBack();
            break;
        case Event::Kind::Acceleration:
            deliverAcceleration(e.ax, e.ay, e.az);
            break;
        case Event::Kind::Background:
            // The delegate goes first, so that values it stores while leaving are included in the
            // flush below.
            if (Application* app = Application::instance()) app->applicationDidEnterBackground();
            // An app in the background may be killed without a word: writes the game never
            // flushed itself (the minigame picker's counters) must be on disk by then.
            UserDefault::instance().flushIfDirty();
            break;
        case Event::Kind::Foreground:
            if (Application* app = Application::instance()) app->applicationWillEnterForeground();
            break;
        }
    }
}

void InputDispatcher::checkSceneSwitch() {
    if (!touch_) return;
    // touchScene_ retains the old scene, so a new one cannot reuse its address and pass for it.
    if (Director::instance().getRunningScene() == touchScene_.get()) return;
    cancelTouch();
    ignoringUntilLift_ = true;
    // cancelTouch() leaves finger_ as it was, so it still names the finger that is down.
    ignoredFinger_ = finger_;
}

void InputDispatcher::deliverTouch(TouchPhase phase, Vec2 point, int finger) {
    // Checked for each touch as well, because an earlier event of the same batch may have changed
    // the scene.
    checkSceneSwitch();
    if (ignoringUntilLift_) {
        if (finger != ignoredFinger_) return;  // the cancelled finger is still down
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) ignoringUntilLift_ = false;
        // The lift ends the ignoring but is itself swallowed. After finger 0 is cancelled, its
        // moves and a press of finger 1 are dropped; once finger 0 lifts, the next press counts.
        if (phase != TouchPhase::Began) return;
        ignoringUntilLift_ = false;  // a new press of that finger: its lift was lost
    }
    if (phase == TouchPhase::Began) {
        if (touch_) {
            if (finger != finger_) return;  // a second finger
            cancelTouch();                  // the same finger again: its lift was lost
        }
        touchBegan(point, finger);
        return;
    }
    // Drops moves and lifts that belong to no touch, such as those of a second finger or of a
    // press made while no scene was running.
    if (!touch_ || finger != finger_) return;
    touchMovedOrEnded(phase, point);
}

void InputDispatcher::touchBegan(Vec2 point, int finger) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return;
    RefPtr<Touch> touch(new Touch());
    touch->release();  // the RefPtr holds the only reference
    touch->setTouchInfo(finger, point);
    // The state is complete before any handler runs, so a handler can query or reset the touch.
    touch_ = touch;
    finger_ = finger;
    touchScene_ = scene;
    claimer_.reset();
    receivers_.clear();

    std::vector<Node*> order = input::frontToBack(scene);

    // Menus first: the front-most enabled, visible item under the point wins.
    for (Node* node : order) {
        auto* item = dynamic_cast<MenuItem*>(node);
        if (!item) continue;
        // An item counts only when its direct parent is a menu, and that menu must be free to
        // claim.
        auto* menu = dynamic_cast<Menu*>(item->getParent());
        if (!menu || !menu->canClaim()) continue;
        if (!item->isEnabled() || !input::isVisibleInTree(item) || !item->containsWorldPoint(point))
            continue;
        // With a claimer set, receivers_ stays empty; the rest of the touch goes to this menu
        // alone.
        claimer_ = menu;
        menu->touchBegan(touch.get());
        return;
    }

    // Nobody claimed it: every touch-enabled layer, front to back.
    for (Node* node : order) {
        auto* layer = dynamic_cast<Layer*>(node);
        // Menus are left out, since they get touches by claiming them.
        if (!layer || dynamic_cast<Menu*>(layer) || !layer->isTouchEnabled()) continue;
        receivers_.emplace_back(layer);
    }
    // A copy, because a handler that resets the dispatcher clears receivers_ during the loop. It
    // also keeps the layers alive.
    std::vector<RefPtr<Layer>> receivers = receivers_;
    for (auto& layer : receivers) {
        // An earlier handler may have switched this layer off or removed it.
        if (!layer->isTouchEnabled() || !inScene(layer.get(), scene)) continue;
        layer->touchBegan(touch.get());
        if (touch_.get() != touch.get()) return;  // the touch was reset by a handler
    }
}

void InputDispatcher::touchMovedOrEnded(TouchPhase phase, Vec2 point) {
    RefPtr<Touch> touch = touch_;
    touch->setTouchInfo(finger_, point);
    Scene* scene = touchScene_.get();
    bool last = phase != TouchPhase::Moved;
    RefPtr<Menu> claimer = claimer_;
    std::vector<RefPtr<Layer>> receivers = receivers_;
    // For a lift or a cancel the state is cleared before the handlers run, so they see no active
    // touch; the local copies carry on.
    if (last) {
        touch_.reset();
        touchScene_.reset();
        claimer_.reset();
        receivers_.clear();
    }
    if (claimer) {
        if (!inScene(claimer.get(), scene)) {
            // The menu left the scene: release its selection without activating anything.
            if (last) claimer->touchCancelled(touch.get());
            // Moves are dropped here but the claim stays, so the lift still reaches the menu as a
            // cancel.
            return;
        }
        switch (phase) {
        case TouchPhase::Moved: claimer->touchMoved(touch.get()); break;
        case TouchPhase::Ended: claimer->touchEnded(touch.get()); break;
        default: claimer->touchCancelled(touch.get()); break;
        }
        return;
    }
    for (auto& layer : receivers) {
        if (!layer->isTouchEnabled() || !inScene(layer.get(), scene)) continue;
        switch (phase) {
        case TouchPhase::Moved: layer->touchMoved(touch.get()); break;
        case TouchPhase::Ended: layer->touchEnded(touch.get()); break;
        default: layer->touchCancelled(touch.get()); break;
        }
        // On the last event touch_ is already empty, so without the test of last the loop would
        // stop after the first layer.
        if (!last && touch_.get() != touch.get()) return;
    }
}

// Takes the state into locals and clears it first, so the handlers find no touch in progress.
void InputDispatcher::cancelTouch() {
    RefPtr<Touch> touch = touch_;
    RefPtr<Menu> claimer = claimer_;
    std::vector<RefPtr<Layer>> receivers = receivers_;
    touch_.reset();
    touchScene_.reset();
    claimer_.reset();
    receivers_.clear();
    if (!touch) return;
    if (claimer) {
        claimer->touchCancelled(touch.get());
        return;
    }
    // There is no inScene() test here: after a scene change the old layers are no longer in the
    // running scene, yet they must hear that their touch ended.
    for (auto& layer : receivers)
        if (layer->isTouchEnabled()) layer->touchCancelled(touch.get());
}

void InputDispatcher::deliverBack() {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return;
    std::vector<RefPtr<Layer>> layers;
    for (Node* node : input::frontToBack(scene)) {
        auto* layer = dynamic_cast<Layer*>(node);
        if (layer && layer->isKeypadEnabled()) layers.emplace_back(layer);
    }
    // Sorts by when the layers enabled the key; stable, so equal orders stay front to back.
    std::stable_sort(layers.begin(), layers.end(), [](const RefPtr<Layer>& a, const RefPtr<Layer>& b) {
        return a->keypadEnableOrder() < b->keypadEnableOrder();
    });
    for (auto& layer : layers) {
        // Read again for each layer: once a handler has changed the running scene, the remaining
        // layers of the old one are skipped.
        Scene* now = Director::instance().getRunningScene();
        if (!layer->isKeypadEnabled() || !inScene(layer.get(), now)) continue;
        layer->keyBackClicked();
    }
}

void InputDispatcher::deliverAcceleration(double x, double y, double z) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return;
    Acceleration reading;
    reading.x = x;
    reading.y = y;
    reading.z = z;
    // The time of delivery, not of posting.
    reading.timestamp = Director::instance().getTotalTime();
    std::vector<RefPtr<Layer>> layers;
    for (Node* node : input::frontToBack(scene)) {
        auto* layer = dynamic_cast<Layer*>(node);
        if (layer && layer->isAccelerometerEnabled()) layers.emplace_back(layer);
    }
    for (auto& layer : layers) {
        // A layer that an earlier handler removed or switched off gets no reading.
        if (!layer->isAccelerometerEnabled() || !inScene(layer.get(), scene)) continue;
        layer->didAccelerate(reading);
    }
}

}  // namespace engine
