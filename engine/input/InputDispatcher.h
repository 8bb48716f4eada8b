#pragma once
// Input from the platform to the running scene.
//
// The platform posts events from any thread; the director's input pump delivers them on the game
// thread at the start of each frame, in the order they were posted.
//
// Touch: one touch at a time (another finger is ignored until the first lifts). On began, the
// front-most menu with an enabled, visible item under the point claims the touch; its moves and
// end then go to that menu alone. A touch no menu claims goes to every touch-enabled layer of the
// running scene, front to back in visual order (the reverse of the draw order). When the running
// scene changes while a touch is down, the touch is cancelled and ignored until it lifts.
// Back key: every keypad-enabled layer, in the order they were enabled, once each.
// Accelerometer: every accelerometer-enabled layer.
// Lifecycle: the application delegate hears of the app leaving and returning.

#include <deque>
#include <mutex>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

class Layer;
class Menu;
class Node;
class Scene;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class InputDispatcher {
public:
    static InputDispatcher& instance();

    // --- posting (any thread) ---
    // A touch in frame pixels, origin top left; converted to window points on delivery.
    void postTouch(TouchPhase phase, float framePixelX, float framePixelY, int finger = 0);
    // A touch already in window points (origin bottom left), as scripts give them.
    void postTouchPoints(TouchPhase phase, Vec2 windowPoint, int finger = 0);
    void postBack();
    void postAcceleration(double x, double y, double z);
    void postEnterBackground();
    void postEnterForeground();

    // Makes the director deliver the queue at the start of every frame.
    void install();
    // Delivers everything queued so far (the director's input pump).
    void deliver();
    // Forgets the queue and any touch in progress (tests, shutdown).
    void reset();

    bool isTouchActive() const { return touch_.get() != nullptr; }
    // The menu that claimed the current touch, or null.
    Menu* claimingMenu() const { return claimer_.get(); }

private:
    InputDispatcher() = default;

    struct Event {
        enum class Kind { Touch, TouchPoints, Back, Acceleration, Background, Foreground };
        Kind kind = Kind::Touch;
        static Event of(Kind k) {
            Event e;
            e.kind = k;
            return e;
        }
        TouchPhase phase = TouchPhase::Began;
        int finger = 0;
        Vec2 point;
        double ax = 0, ay = 0, az = 0;
    };
    void post(const Event& event);
    void deliverTouch(TouchPhase phase, Vec2 point, int finger);
    void touchBegan(Vec2 point, int finger);
    void touchMovedOrEnded(TouchPhase phase, Vec2 point);
    void cancelTouch();
    void checkSceneSwitch();
    void deliverBack();
    void deliverAcceleration(double x, double y, double z);

    std::mutex mutex_;
    std::deque<Event> queue_;

    // The touch in progress (game thread only).
    RefPtr<Touch> touch_;
    int finger_ = 0;
    bool ignoringUntilLift_ = false;
    int ignoredFinger_ = 0;
    RefPtr<Scene> touchScene_;
    RefPtr<Menu> claimer_;
    std::vector<RefPtr<Layer>> receivers_;
};

namespace input {
// The nodes of a tree in visual order, front-most first (the reverse of the draw order:
// children with z < 0 are drawn before their parent, the rest after).
std::vector<Node*> frontToBack(Node* root);
// True when the node and every ancestor are visible.
bool isVisibleInTree(const Node* node);
}  // namespace input

}  // namespace engine
