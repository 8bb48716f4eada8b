/*
 * Creates auto-released colour layers and attaches them when a parent is given; a layer that fails
 * to initialise is deleted and null returned.
 */
#include "toolkit/KivLayer.h"

#include "engine/scene/Director.h"

KivLayer* KivLayer::layerAdd(engine::Node* parent, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float width,
                             float height) {
    auto* layer = new KivLayer();
    if (!layer->init(engine::Color4B{r, g, b, a}, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    if (parent) parent->addChild(layer);
    return layer;
}

KivLayer* KivLayer::layerAdd(engine::Node* parent, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The size is read once, so the layer does not follow later window changes.
    const engine::Size win = engine::Director::instance().getWinSize();
    return layerAdd(parent, r, g, b, a, win.width, win.height);
}
