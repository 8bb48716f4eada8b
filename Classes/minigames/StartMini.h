#pragma once
// The 3-2-1-go countdown every minigame starts with: a full-screen layer that swallows touches
// while it counts, with a voice for each number.

#include "engine/actions/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class StartMini : public engine::Layer {
public:
    static StartMini* create();
    bool init() override;

    void BlankAction(engine::Ref* sender) {}
    void SoundAnimation(float dt);

    engine::Sprite* countSprite() const { return count_; }
    int voiceCounter() const { return voices_; }

private:
    engine::Sprite* count_ = nullptr;
    engine::RefPtr<engine::Action> countAnimation_;
    int voices_ = 0;
};
