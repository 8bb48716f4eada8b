#pragma once
// Phase 5: dressing the baby. The baby lies on a bed, dressed in the first item of each kind of
// clothing; four category buttons open a pop-up of ten choices, and a choice dresses the baby
// with a short grow animation, a sound and a sparkle. Next saves a picture of the dressed baby
// and opens the portrait designer.

#include "phases/PhaseScene.h"

class Phase5 : public PhaseScene {
public:
    // Category indices, in the order of their buttons.
    static constexpr int kBottoms = 0;
    static constexpr int kTops = 1;
    static constexpr int kCap = 2;
    static constexpr int kSocks = 3;
    static constexpr int kCategories = 4;
    static constexpr int kChoices = 10;
    static constexpr int kFirstTag = 5000;  // the category buttons take 5000 .. 5003

    Phase5();
    static engine::Scene* scene();
    static Phase5* create();
    bool init() override;
    bool Character_Create() override;

    // A category button was pressed: its pop-up of choices unfolds.
    void Dressup_Thumb_Action(engine::Ref* sender);
    // A choice was pressed: the baby wears it.
    void Dressup_action(engine::Ref* sender);
    // The close button, and the end of every choice: the pop-up folds away.
    void Popup_Close_Action(engine::Ref* sender);
    // The pop-up's backdrop: it only catches the taps that miss the choices.
    void Popup_action(engine::Ref* sender);
    void Do_Dressup_Animation(engine::Sprite* worn);
    void Do_Dressup_Particle(float dt);
    // Saves the picture of the dressed baby, then opens the portrait designer.
    void NextAction(engine::Ref* sender) override;

    void touchEnded(engine::Touch* touch) override;

    // Nodes.
    engine::Sprite* bed = nullptr;
    engine::MenuItemImage* categoryItem[kCategories] = {};
    engine::Menu* categoryMenu[kCategories] = {};
    engine::Sprite* wornSprite[kCategories] = {};
    engine::Layer* popupLayer = nullptr;
    engine::MenuItemImage* backdropItem = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    engine::Sprite* panel = nullptr;
    engine::MenuItemImage* choiceItem[kCategories][kChoices] = {};
    engine::ParticleSystem* dressParticle = nullptr;

    // State.
    int currentCategory = kBottoms;
    bool voicePlayed[kCategories] = {};  // a category's voice line plays the first time it opens
    int tagCounter = kFirstTag;

private:
    bool addCategoryButtons();
    bool addWornSprites();
    bool addPopup();
    bool addChoices();
    void showChoices(int category, bool shown);
};
