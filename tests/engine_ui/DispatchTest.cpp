// Touch, Back key and accelerometer delivery over a running scene.

#include <atomic>
#include <thread>

#include "UiTestSupport.h"
#include "engine/scene/Application.h"
#include "engine/ui/Menu.h"

using namespace engine;
using uitest::RecordingLayer;

namespace {

// A plain item of the given size at a point of its menu; activation is written to the log.
MenuItem* item(const std::string& name, std::vector<std::string>* log, Vec2 at, Size size = Size(40, 40)) {
    // The callback keeps the log pointer and its own copy of the name, so the vector must outlive
    // the item.
    MenuItem* it = MenuItem::create([log, name](Ref*) { log->push_back(name + ":activate"); });
    // Touches are tested against this size; with the centred anchor a 40 x 40 item at (50, 50)
    // covers 30 to 70 on both axes.
    it->setContentSize(size);
    it->setPosition(at);
    return it;
}

// A menu at the window's lower-left corner, so item positions are window points.
Menu* menuAtOrigin(std::vector<MenuItem*> items) {
    Menu* menu = Menu::createWithItems(items);
    // Menu::create() puts a new menu at the window's centre, (160, 240) here, which would shift
    // each item by that much.
    menu->setPosition(Vec2(0, 0));
    return menu;
}

// Tests check delivery by comparing the log with the full expected sequence, so an event that is
// missing, extra or out of order fails them.
class DispatchTest : public uitest::SceneTest {
protected:
    std::vector<std::string> log;
};

TEST_F(DispatchTest, AnOverlayBackdropCoversTheMenuBarWhateverTheCreationOrder) {
    // The backdrop menu is made first, the bar second; the overlay still lies in front.
    struct Case {
        int overlayZ;
        bool overlayAddedFirst;
    };
    // At z 0 the overlay ties with the game layer and lies in front because it is added later. A
    // tie with the overlay added first is left out, as it would then lie behind.
    for (Case c : {Case{100000, false}, Case{100000, true}, Case{0, false}}) {
        SCOPED_TRACE(std::to_string(c.overlayZ) + (c.overlayAddedFirst ? " overlay first" : " bar first"));
        log.clear();
        scene->removeAllChildren();
        // Centred at (160, 240) and 320 x 480 in size, the backdrop covers the whole window,
        // including the bar's 80 to 120 by 420 to 460.
        Menu* backdrop = menuAtOrigin({item("backdrop", &log, Vec2(160, 240), Size(320, 480))});
        Menu* bar = menuAtOrigin({item("bar", &log, Vec2(100, 440))});
        Layer* game = RecordingLayer::create("game", &log);
        Layer* overlay = RecordingLayer::create("overlay", &log);
        game->addChild(bar);
        overlay->addChild(backdrop);
        if (c.overlayAddedFirst && c.overlayZ > 0) {
            scene->addChild(overlay, c.overlayZ);
            scene->addChild(game);
        } else {
            scene->addChild(game);
            scene->addChild(overlay, c.overlayZ);
        }
        tap(100, 440);
        EXPECT_EQ(log, (std::vector<std::string>{"backdrop:activate"}));
    }
}

TEST_F(DispatchTest, AHiddenAncestorMakesAnItemUntouchable) {
    Layer* game = RecordingLayer::create("game", &log);
    Node* holder = Node::create();
    holder->addChild(menuAtOrigin({item("button", &log, Vec2(50, 50))}));
    game->addChild(holder);
    scene->addChild(game);

    // The flag is set on the holder, two levels above the item, while menu and item stay visible
    // themselves, so the hit test has to look at ancestors.
    holder->setVisible(false);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"game:began", "game:ended"}));

    log.clear();
    holder->setVisible(true);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"button:activate"}));
}

TEST_F(DispatchTest, AnItemFoldedToNoAreaIsUntouchableUntilItUnfolds) {
    // A pop-up folded away by scaling its layer to 0 on one axis (or both) covers nothing.
    Layer* game = RecordingLayer::create("game", &log);
    Layer* popup = Layer::create();
    popup->setAnchorPoint(Vec2(0, 0));
    popup->addChild(menuAtOrigin({item("backdrop", &log, Vec2(160, 240), Size(320, 480))}));
    game->addChild(popup);
    scene->addChild(game);

    // Zero on the y axis, the x axis and both in turn. A transform with a zero scale has no
    // inverse, so a window point cannot be mapped back into the item's space.
    for (Vec2 folded : {Vec2(0.9f, 0), Vec2(0, 1), Vec2(0, 0)}) {
        SCOPED_TRACE(std::to_string(folded.x) + " x " + std::to_string(folded.y));
        log.clear();
        popup->setScaleX(folded.x);
        popup->setScaleY(folded.y);
        tap(10, 10);
        EXPECT_EQ(log, (std::vector<std::string>{"game:began", "game:ended"}));
    }

    log.clear();
    popup->setScale(1);
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"backdrop:activate"}));
}

TEST_F(DispatchTest, ADisabledMenuOrItemPassesTheTouchToTheLayers) {
    Layer* game = RecordingLayer::create("game", &log);
    MenuItem* button = item("button", &log, Vec2(50, 50));
    Menu* menu = menuAtOrigin({button});
    game->addChild(menu);
    scene->addChild(game);
    // What a tap gives when no item claims it: the layer behind hears both phases.
    const std::vector<std::string> toLayer{"game:began", "game:ended"};

    menu->setEnabled(false);
    tap(50, 50);
    EXPECT_EQ(log, toLayer);

    log.clear();
    // Each switch is turned back on before the next goes off, so a step tests one switch alone.
    menu->setEnabled(true);
    menu->setTouchEnabled(false);
    tap(50, 50);
    EXPECT_EQ(log, toLayer);

    log.clear();
    menu->setTouchEnabled(true);
    button->setEnabled(false);
    tap(50, 50);
    EXPECT_EQ(log, toLayer);

    log.clear();
    button->setEnabled(true);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"button:activate"}));
}

TEST_F(DispatchTest, AClaimedTouchGoesToTheClaimerAlone) {
    Layer* game = RecordingLayer::create("game", &log);
    MenuItem* button = item("button", &log, Vec2(50, 50));
    game->addChild(menuAtOrigin({button}));
    scene->addChild(game);

    touch(TouchPhase::Began, 50, 50);
    EXPECT_TRUE(button->isSelected());
    touch(TouchPhase::Moved, 200, 300);  // off the item: released
    EXPECT_FALSE(button->isSelected());
    touch(TouchPhase::Moved, 60, 55);  // back on: pressed again
    EXPECT_TRUE(button->isSelected());
    touch(TouchPhase::Ended, 60, 55);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(log, (std::vector<std::string>{"button:activate"}));

    // Lifting off the item activates nothing, and the layer still hears nothing.
    log.clear();
    touch(TouchPhase::Began, 50, 50);
    touch(TouchPhase::Moved, 200, 300);
    touch(TouchPhase::Ended, 200, 300);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DispatchTest, TheFrontMostItemWinsWhenItemsOverlap) {
    Layer* game = RecordingLayer::create("game", &log);
    MenuItem* low = item("low", &log, Vec2(50, 50));
    MenuItem* high = item("high", &log, Vec2(60, 60));
    Menu* menu = menuAtOrigin({});
    // The higher item is added first, so a choice by order of addition would give the low one.
    menu->addChild(high, 5);
    menu->addChild(low, 1);
    game->addChild(menu);
    scene->addChild(game);
    // Inside both squares: low covers 30 to 70 and high 40 to 80 on each axis.
    tap(55, 55);
    EXPECT_EQ(log, (std::vector<std::string>{"high:activate"}));
}

TEST_F(DispatchTest, ALayerDisabledInItsOwnBeganHandlerGetsNoMoves) {
    RecordingLayer* first = RecordingLayer::create("front", &log);
    RecordingLayer* second = RecordingLayer::create("back", &log);
    // The change happens while the Began event is still being handed out, so the later phases must
    // honour it although the layer has already received the touch.
    first->onBegan = [](RecordingLayer* self) { self->setTouchEnabled(false); };
    scene->addChild(second, 1);
    scene->addChild(first, 2);
    touch(TouchPhase::Began, 10, 10);
    touch(TouchPhase::Moved, 20, 20);
    touch(TouchPhase::Ended, 30, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "back:moved", "back:ended"}));
    EXPECT_EQ(second->lastLocation, Vec2(30, 30));
}

TEST_F(DispatchTest, EveryTouchLayerReceivesAnUnclaimedTouchFrontToBack) {
    // Children with z < 0 lie behind their parent; ties keep the order of addition.
    RecordingLayer* parent = RecordingLayer::create("parent", &log);
    RecordingLayer* behind = RecordingLayer::create("behind", &log);
    RecordingLayer* above = RecordingLayer::create("above", &log);
    RecordingLayer* top = RecordingLayer::create("top", &log);
    RecordingLayer* off = RecordingLayer::create("off", &log);
    off->setTouchEnabled(false);
    parent->addChild(behind, -1);
    parent->addChild(above, 0);
    scene->addChild(parent, 0);
    // Same z as the parent layer but added later, so it comes in front of the parent and its whole
    // subtree.
    scene->addChild(top, 0);
    scene->addChild(off, 3);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "above:began", "parent:began", "behind:began",
                                             "top:ended", "above:ended", "parent:ended", "behind:ended"}));
}

TEST_F(DispatchTest, ALayerRemovedByAnotherHandlerIsSkipped) {
    RecordingLayer* front = RecordingLayer::create("front", &log);
    RecordingLayer* back = RecordingLayer::create("back", &log);
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    // The back layer leaves the scene after the touch has begun and before its own turn, so it
    // must get neither phase.
    front->onBegan = [back](RecordingLayer*) { back->removeFromParent(); };
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(DispatchTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    scene->addChild(RecordingLayer::create("game", &log));
    touch(TouchPhase::Began, 10, 10, 0);
    touch(TouchPhase::Began, 90, 90, 1);
    touch(TouchPhase::Moved, 95, 95, 1);
    touch(TouchPhase::Ended, 95, 95, 1);
    touch(TouchPhase::Ended, 12, 12, 0);
    // Finger 1 is accepted now because finger 0 has lifted; its earlier events left no trace.
    touch(TouchPhase::Began, 40, 40, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"game:began", "game:ended", "game:began"}));
}

TEST_F(DispatchTest, FramePixelsBecomeWindowPoints) {
    auto* layer = RecordingLayer::create("game", &log);
    scene->addChild(layer);
    // 640 x 960 frame: two pixels a point, y from the top.
    InputDispatcher::instance().postTouch(TouchPhase::Began, 100, 160);
    // Posting queues the event; the handler runs when a frame pumps the queue.
    frame();
    // Across, 100 / 2 = 50. Down, 160 / 2 = 80 from the top, which is 480 - 80 = 400 from the
    // bottom.
    EXPECT_EQ(layer->lastLocation, Vec2(50, 400));
    InputDispatcher::instance().postTouch(TouchPhase::Ended, 100, 160);
    frame();
}

TEST_F(DispatchTest, ASceneSwitchCancelsTheTouchUntilItLifts) {
    scene->addChild(RecordingLayer::create("old", &log));
    touch(TouchPhase::Began, 10, 10);
    Scene* next = Scene::create();
    next->addChild(RecordingLayer::create("new", &log));
    // The old layer hears a cancel instead of an end, and the finger still on the screen is not
    // handed to the new scene.
    Director::instance().replaceScene(next);
    frame();
    touch(TouchPhase::Moved, 20, 20);
    touch(TouchPhase::Began, 25, 25, 1);  // another finger while the cancelled one is down
    touch(TouchPhase::Ended, 25, 25, 1);
    touch(TouchPhase::Ended, 20, 20);
    // The cancelled finger has lifted just before, so a new touch may start and goes to the new
    // scene.
    touch(TouchPhase::Began, 30, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"old:began", "old:cancelled", "new:began"}));
}

TEST_F(DispatchTest, APressedItemIsReleasedWhenTheSceneSwitches) {
    MenuItem* button = item("button", &log, Vec2(50, 50));
    scene->addChild(menuAtOrigin({button}));
    touch(TouchPhase::Began, 50, 50);
    ASSERT_TRUE(button->isSelected());
    // The switch drops the old scene and what it owns; the extra reference keeps the button alive
    // for the checks below.
    RefPtr<MenuItem> keep(button);
    Director::instance().replaceScene(Scene::create());
    frame();
    touch(TouchPhase::Ended, 50, 50);
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, BackReachesEveryKeypadLayerOnceInEnableOrder) {
    RecordingLayer* a = RecordingLayer::create("a", &log);
    RecordingLayer* b = RecordingLayer::create("b", &log);
    RecordingLayer* c = RecordingLayer::create("c", &log);
    RecordingLayer* quiet = RecordingLayer::create("quiet", &log);
    scene->addChild(a, 5);
    scene->addChild(b, 1);
    a->addChild(c);
    scene->addChild(quiet);
    // Enabled as b, c, a, which matches neither z nor tree order, so the log shows that the order
    // of enabling decides.
    b->setKeypadEnabled(true);
    c->setKeypadEnabled(true);
    a->setKeypadEnabled(true);
    InputDispatcher::instance().postBack();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b:back", "c:back", "a:back"}));
}

TEST_F(DispatchTest, BackIsSafeWhenTheFirstHandlerRemovesTheOthers) {
    RecordingLayer* first = RecordingLayer::create("first", &log);
    RecordingLayer* second = RecordingLayer::create("second", &log);
    RecordingLayer* third = RecordingLayer::create("third", &log);
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    third->setKeypadEnabled(true);
    // Removes a receiver whose turn is still to come and the one now running, so delivery has to
    // survive its list changing; the third layer still gets the event.
    first->onBack = [second](RecordingLayer* self) {
        second->removeFromParent();
        self->removeFromParent();
    };
    InputDispatcher::instance().postBack();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first:back", "third:back"}));
}

TEST_F(DispatchTest, AccelerationReachesTheEnabledLayers) {
    RecordingLayer* on = RecordingLayer::create("on", &log);
    RecordingLayer* offLayer = RecordingLayer::create("off", &log);
    on->setAccelerometerEnabled(true);
    scene->addChild(on);
    scene->addChild(offLayer);
    InputDispatcher::instance().postAcceleration(0.5, -0.2, -1);
    frame();
    // The log entry shows x and y times ten as whole numbers: 0.5 gives 5 and -0.2 gives -2. The z
    // value is not in it.
    EXPECT_EQ(log, (std::vector<std::string>{"on:accel 5,-2"}));
}

TEST_F(DispatchTest, PostingFromAnotherThreadIsDeliveredInOrder) {
    auto* layer = RecordingLayer::create("game", &log);
    scene->addChild(layer);
    // Atomic because the host thread sets it while the test thread polls it.
    std::atomic<bool> done{false};
    std::thread host([&done] {
        InputDispatcher::instance().postTouchPoints(TouchPhase::Began, Vec2(1, 1));
        for (int i = 0; i < 500; ++i) InputDispatcher::instance().postTouchPoints(TouchPhase::Moved, Vec2(float(i), 2));
        InputDispatcher::instance().postTouchPoints(TouchPhase::Ended, Vec2(3, 3));
        done = true;
    });
    // Frames run while the host thread posts.
    while (!done) frame();
    host.join();
    // The host may post its last events and set done just after a frame has pumped, which ends the
    // loop with events still queued; this frame delivers them.
    frame();
    // One Began, 500 moves and one Ended: no move is dropped or merged. ASSERT stops here on a
    // mismatch, because front() and back() need a log that is not empty.
    ASSERT_EQ(log.size(), 502u);
    EXPECT_EQ(log.front(), "game:began");
    EXPECT_EQ(log.back(), "game:ended");
    EXPECT_EQ(layer->lastLocation, Vec2(3, 3));
}

// Logs the two lifecycle calls into the same vector as the layers, so their order relative to
// touches shows. The vector is not owned.
class RecordingApp : public Application {
public:
    explicit RecordingApp(std::vector<std::string>* log) : log_(log) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log_->push_back("app:background"); }
    void applicationWillEnterForeground() override { log_->push_back("app:foreground"); }

private:
    std::vector<std::string>* log_;
};

TEST_F(DispatchTest, LeavingAndReturningReachTheApplicationInOrder) {
    // The object is not passed to anything, so constructing it must be enough for the events to
    // reach it.
    RecordingApp app(&log);
    scene->addChild(RecordingLayer::create("game", &log));
    InputDispatcher& input = InputDispatcher::instance();
    // All four events are posted before a single frame, so touches and lifecycle events must share
    // one order.
    input.postTouchPoints(TouchPhase::Began, Vec2(5, 5));
    input.postEnterBackground();
    input.postEnterForeground();
    input.postTouchPoints(TouchPhase::Ended, Vec2(5, 5));
    // The pump runs even while the animation is stopped (the app is in the background).
    Director::instance().stopAnimation();
    frame();
    Director::instance().startAnimation();
    EXPECT_EQ(log, (std::vector<std::string>{"game:began", "app:background", "app:foreground", "game:ended"}));
}

}  // namespace
