/*
 * Builds a menu from the non-null items, lines them up in a row or a column, then places it and
 * hangs it on the parent if there is one.
 */
#include "toolkit/KivMenuPanel.h"

KivMenuPanel* KivMenuPanel::panelAdd(engine::Node* parent, const std::vector<engine::MenuItem*>& items, float x,
                                     float y, Direction direction, float padding) {
    std::vector<engine::MenuItem*> present;
    for (engine::MenuItem* item : items) {
        if (item) present.push_back(item);
    }
    if (present.empty()) return nullptr;
    auto* panel = new KivMenuPanel();
    if (!panel->initWithItems(present)) {
        delete panel;
        return nullptr;
    }
    // From here the autorelease pool owns the panel, so a caller that passes no parent must retain
    // it to keep it.
    panel->autorelease();
    if (direction == Direction::Horizontal) {
        panel->alignItemsHorizontallyWithPadding(padding);
    } else {
        panel->alignItemsVerticallyWithPadding(padding);
    }
    panel->setPosition(x, y);
    if (parent) parent->addChild(panel);
    return panel;
}
