#pragma once
// Layers: the nodes that receive input. Anchor (0.5, 0.5), window size, ignore anchor for position.
//
// Touch: every touch-enabled layer of the running scene receives the touches no menu claimed,
// front to back in visual order. Back key: every keypad-enabled layer, in the order they were
// enabled. Accelerometer: every accelerometer-enabled layer.

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Enabling (again) records the moment, which fixes this layer's place in the Back-key order.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    uint64_t keypadEnableOrder() const { return keypadOrder_; }
    virtual void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    virtual void touchBegan(Touch* touch) {}
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
    virtual void keyBackClicked() {}
    virtual void didAccelerate(const Acceleration& acceleration) {}

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    uint64_t keypadOrder_ = 0;
};

// A solid colour over its content size (default: the window). Blend (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }

private:
    BlendFunc blend_ = BlendFunc::straight();
};

}  // namespace engine
