#pragma once
// A menu holding one item, placed and attached in one call.

#include <type_traits>

#include "engine/ui/Menu.h"
#include "toolkit/KivNodeAccessors.h"

class KivButton : public engine::Menu, public KivNodeAccessors<KivButton> {
public:
    // A menu holding `item`, at (x, y), added to the parent. Items given after the coordinates
    // are accepted and left out: the menu holds the first item only. Null without an item.
    template <class... Ignored>
    static KivButton* btnAdd(engine::MenuItem* item, engine::Node* parent, float x, float y, Ignored...) {
        static_assert((std::is_convertible_v<Ignored, engine::MenuItem*> && ...), "menu items expected");
        return btnAddOne(item, parent, x, y);
    }

protected:
    static KivButton* btnAddOne(engine::MenuItem* item, engine::Node* parent, float x, float y);
};
