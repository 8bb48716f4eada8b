#pragma once
// The language picker, laid over the start screen: a full-window backdrop, a box, a close
// button and the eleven language buttons. Choosing a language stores it and rebuilds the start
// screen; closing parks the picker far out of view.

#include "engine/scene/Layer.h"

class LanguageSelection : public engine::Layer {
public:
    static LanguageSelection* create();
    bool init() override;

    // The one handler of every picker button, by tag.
    void Menu_Clicked(engine::Ref* sender);

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    static constexpr int kTagBackdrop = 1000;
    static constexpr int kTagClose = 1001;
    // Where a closed picker is parked.
    static constexpr float kParkedX = 564654592.0f;
    static constexpr float kParkedY = 56456456.0f;

    // The grid place of language button i (0..10), in design points.
    static engine::Vec2 buttonDesignPoint(int i);

private:
    void park();
    engine::Vec2 touchPoint_;
};
