#pragma once
// The game complete screen: the decorated picture as the portrait designer last saved it,
// unscaled at the window centre, and a replay button back to the start screen.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

class GoogleAnalytics;

class GameCompliteScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static GameCompliteScreen* create();
    bool init() override;

    void replayGame(engine::Ref* sender);
    void set_key_pad_enable(float dt);
    void keyBackClicked() override;
    // Touches only record their point; the end of one logs it.
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // The picture, or an empty sprite when there is no usable picture file.
    engine::Sprite* picture = nullptr;
    bool pictureShown = false;
    engine::MenuItemImage* replayItem = nullptr;
    engine::Menu* replayMenu = nullptr;
    GoogleAnalytics* analytics = nullptr;
    engine::Vec2 touchPoint;
};
