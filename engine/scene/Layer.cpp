/*
 * Sets up window-sized layers and their solid-coloured variant. A layer has its anchor in the
 * middle but is positioned by its bottom left corner, so at (0, 0) it covers the window.
 * LayerColor runs that setup first, then applies its own size and colour.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Fixes the Back-key order: layers are called in the order they were (last) enabled.
uint64_t g_keypadOrder = 0;
}  // namespace

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleasedIfInitialised(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    ignoreAnchorPointForPosition(true);
    return true;
}

void Layer::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    // One counter serves all layers. From a fresh counter, enabling A, then B, then A again leaves
    // B with 2 and A with 3, so B is called first.
    if (enabled) keypadOrder_ = ++g_keypadOrder;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleasedIfInitialised(layer, layer->init(color, width, height));
}

bool LayerColor::init() {
    const Size win = Director::instance().getWinSize();
    // The default colour is fully transparent.
    return init(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    color_ = Color3B{color.r, color.g, color.b};
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Straight alpha: the blend multiplies by the source alpha itself.
    renderer.drawSolidRect(nodeToWorld, size_, Color4B{color_.r, color_.g, color_.b, opacity_}, blend_);
}

}  // namespace engine
