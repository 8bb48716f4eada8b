/*
 * Wraps one item in an auto-released menu, which a given parent then keeps alive; a menu that
 * fails to initialise is deleted and null returned.
 */
#include "toolkit/KivButton.h"

KivButton* KivButton::btnAddOne(engine::MenuItem* item, engine::Node* parent, float x, float y) {
    if (!item) return nullptr;
    auto* menu = new KivButton();
    if (!menu->initWithItems({item})) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    menu->setPosition(x, y);
    if (parent) parent->addChild(menu);
    return menu;
}
