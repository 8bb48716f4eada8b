#pragma once
// The start screen: the title in the current language flies in, the family bounces in, and four
// buttons (Play, sound, language, minigames) jump to their places. The language and minigame
// buttons open their pickers over this screen; Play opens the phase picker.

#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ParticleSystem;
}

class HelloWorld : public engine::Layer {
public:
    static engine::Scene* scene();
    static HelloWorld* create();
    bool init() override;

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    // Scheduled steps.
    void fun_familyJump(float dt);
    void fun_buttonWobble(float dt);
    void set_key_pad_enable(float dt);

    // The pickers laid over this screen (null when they cannot be made).
    static engine::Layer* createLanguagePicker();
    static engine::Layer* createMiniGamePicker();

    // Slot 1..4: Play, sound, language, minigames. The point each button comes to rest on.
    static engine::Vec2 buttonTarget(int slot);
    static constexpr int kSlots = 4;
    static constexpr int kPickerZ = 100000;

    engine::Sprite* title() const { return title_; }
    const engine::Vec2& titleTarget() const { return titleTarget_; }
    engine::Layer* familyLayer() const { return family_; }
    engine::Sprite* button(int slot) const { return slot >= 1 && slot <= kSlots ? buttons_[slot - 1] : nullptr; }
    engine::ParticleSystem* particles(int slot) const {
        return slot >= 1 && slot <= kSlots ? particles_[slot - 1] : nullptr;
    }
    engine::Sprite* star() const { return star_; }
    const engine::Vec2& touchPoint() const { return touchPoint_; }

private:
    bool createTitle();
    bool createFamily();
    bool createButtons();
    void applySoundState();
    void pressButton(int slot);
    // A picker laid over this screen: the more-games button hides, the flag rises, the click
    // plays, and the picker is remembered for the Back key.
    void openPicker(int& openFlag, engine::WeakPtr<engine::Layer>& picker, engine::Layer* (*make)());
    // Back over an open picker: the flag drops and the picker goes, between the two log lines.
    void closePicker(int& openFlag, engine::WeakPtr<engine::Layer>& picker);
    void titleTapped();

    engine::Vec2 touchPoint_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Vec2 titleTarget_;
    engine::Layer* family_ = nullptr;
    engine::Sprite* smallBaby_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    engine::Sprite* drinkingBaby_ = nullptr;
    engine::Sprite* bed_ = nullptr;
    std::array<engine::Sprite*, kSlots> buttons_{};
    std::array<engine::ParticleSystem*, kSlots> particles_{};
    engine::Sprite* star_ = nullptr;
};
