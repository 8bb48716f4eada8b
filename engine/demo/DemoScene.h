#pragma once
// The engine's demo: what the program plays when no game is linked in.
//
// A sky with a sun and a hill, a balloon (its colour drawn from the seeded random numbers) that
// drifts with the tilt of the device, a button that
// counts taps (stored as "DemoTaps") and plays "demo_tap.wav" when the assets have it, and a
// sparkle that follows the finger. Touches outside the button log "touch began X,Y" and
// "touch ended X,Y" (window points), the Back key logs "back", a changed tilt "tilt X,Y,Z".

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
class Node;
}  // namespace engine

namespace engine::demo {

class DemoScene : public Layer {
public:
    static Scene* scene();
    static DemoScene* create();
    bool init() override;

    void touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void keyBackClicked() override;
    void didAccelerate(const Acceleration& acceleration) override;
    void update(float dt) override;

    int taps() const { return taps_; }
    // Which of the balloon colours the random numbers picked.
    int balloonColour() const { return balloonColour_; }
    // The nodes tests look at.
    Sprite* balloon() const { return balloon_; }
    Sprite* sparkle() const { return sparkle_; }
    Node* counter() const { return counter_; }
    Node* button() const { return button_; }

    static constexpr const char* kTapsKey = "DemoTaps";
    static constexpr const char* kTapSound = "demo_tap.wav";

private:
    void onButton(Ref* sender);
    void showCount();

    int taps_ = 0;
    int balloonColour_ = 0;
    double clock_ = 0;
    double tiltX_ = 0, tiltY_ = 0;
    bool tiltLogged_ = false;
    double loggedX_ = 0, loggedY_ = 0, loggedZ_ = 0;
    float balloonHome_ = 0;
    float balloonDrift_ = 0;
    float balloonLift_ = 0;
    float backFlash_ = 0;
    Sprite* sun_ = nullptr;
    Sprite* balloon_ = nullptr;
    Sprite* sparkle_ = nullptr;
    Sprite* veil_ = nullptr;
    Node* counter_ = nullptr;
    Node* button_ = nullptr;
};

}  // namespace engine::demo
