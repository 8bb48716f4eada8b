#pragma once
// A menu of several items lined up in a row or a column, placed and attached in one call.

#include <vector>

#include "toolkit/KivButton.h"

class KivMenuPanel : public KivButton {
public:
    enum class Direction { Horizontal, Vertical };

    // The items lined up around (x, y) with `padding` points between them, added to the parent.
    // Null items are skipped; null when no item is left.
    static KivMenuPanel* panelAdd(engine::Node* parent, const std::vector<engine::MenuItem*>& items, float x,
                                  float y, Direction direction = Direction::Horizontal, float padding = 5);
};
