#pragma once
// The story map between phases: five thumbnails fly onto the board, the next phase's thumbnail
// pulses while the others dim, and that phase opens by itself.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static LevelScreen* create();
    bool init() override;

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    void Highlight(float dt);
    void OpenPhase(float dt);
    void set_key_pad_enable(float dt);

    engine::Sprite* thumbnail(int index) const { return thumbs_[index]; }

private:
    engine::Vec2 touchPoint_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* thumbs_[5] = {};
    engine::Vec2 targets_[5];
};
