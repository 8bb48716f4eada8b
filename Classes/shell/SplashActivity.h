#pragma once
// The splash: the maker's picture with a play button on it. It waits, with no timer, until the
// play button is tapped; the tap starts the looping music and opens the start screen.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SplashActivity : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashActivity* create();
    bool init() override;

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    engine::Sprite* splashPicture() const { return splash_; }
    engine::Sprite* playButton() const { return play_; }
    const engine::Vec2& touchPoint() const { return touchPoint_; }

private:
    engine::Size win_;
    float sx_ = 0, sy_ = 0;
    engine::Sprite* splash_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Vec2 touchPoint_;
};
