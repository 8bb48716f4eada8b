#pragma once
// The minigame picker: an overlay with six game buttons and a close button, laid over the start
// screen, a phase or the portrait designer. Choosing a game pushes its scene over the current one.

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

class MiniGame_LevelScreen : public engine::Layer {
public:
    static MiniGame_LevelScreen* create();
    bool init() override;

    // The callback of all nine items; acts on the item's tag.
    void Menu(engine::Ref* sender);
    void set_key_pad_enable(float dt);
    void keyBackClicked() override;

    static constexpr int kTagFallDown = 51;
    static constexpr int kTagJumpingPig = 52;
    static constexpr int kTagBicycle = 53;
    static constexpr int kTagBalloonShooter = 54;
    static constexpr int kTagSumOn = 55;
    static constexpr int kTagShootTheJelly = 56;
    static constexpr int kTagClose = 57;

    // The scene class each game button pushes, by tag 51..56.
    static const char* gameSceneName(int tag);

private:
    float sx_ = 0, sy_ = 0;
};
