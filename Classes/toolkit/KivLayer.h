#pragma once
// Colour layers created, sized and attached in one call.

#include <cstdint>

#include "engine/scene/Layer.h"
#include "toolkit/KivNodeAccessors.h"

class KivLayer : public engine::LayerColor, public KivNodeAccessors<KivLayer> {
public:
    // A layer of colour (r, g, b) and opacity a (each 0..255) of width x height, added to the
    // parent. Its opacity covers its own colour only; children are not faded.
    static KivLayer* layerAdd(engine::Node* parent, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float width,
                              float height);
    // The same over the window's size.
    static KivLayer* layerAdd(engine::Node* parent, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};
