#pragma once
// The one-line accessors every toolkit wrapper carries: apply/fetch of position, rotation,
// scale, hidden, alpha, tag, colour, anchor point, ignore-anchor, z-order and content size.
// Mixed into a node class; adds no fields and no virtual methods.

#include <cmath>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

template <class Self>
class KivNodeAccessors {
public:
    void applyPosition(const engine::Vec2& p) { node()->setPosition(p); }
    void applyPosition(float x, float y) { node()->setPosition(x, y); }
    engine::Vec2 fetchPosition() const { return node()->getPosition(); }
    void applyPositionX(float x) { node()->setPositionX(x); }
    float fetchPositionX() const { return node()->getPositionX(); }
    void applyPositionY(float y) { node()->setPositionY(y); }
    float fetchPositionY() const { return node()->getPositionY(); }

    void applyRotation(float degrees) { node()->setRotation(degrees); }
    float fetchRotation() const { return node()->getRotation(); }

    void applyScale(float s) { node()->setScale(s); }
    float fetchScale() const { return node()->getScale(); }
    void applyScaleX(float s) { node()->setScaleX(s); }
    float fetchScaleX() const { return node()->getScaleX(); }
    void applyScaleY(float s) { node()->setScaleY(s); }
    float fetchScaleY() const { return node()->getScaleY(); }

    // Hidden is the inverse of visible.
    void applyHidden(bool hidden) { node()->setVisible(!hidden); }
    bool fetchHidden() const { return !node()->isVisible(); }

    // Opacity as a number 0..255; the fraction is dropped and the value truncated to a byte.
    void applyAlpha(float alpha) { node()->setOpacity(toByte(alpha)); }
    float fetchAlpha() const { return static_cast<float>(node()->getOpacity()); }

    void applyTag(int tag) { node()->setTag(tag); }
    int fetchTag() const { return node()->getTag(); }

    void applyColor(const engine::Color3B& color) { node()->setColor(color); }
    engine::Color3B fetchColor() const { return node()->getColor(); }

    void applyAnchorPoint(const engine::Vec2& anchor) { node()->setAnchorPoint(anchor); }
    engine::Vec2 fetchAnchorPoint() const { return node()->getAnchorPoint(); }

    void applyIgnoreAnchor(bool ignore) { node()->ignoreAnchorPointForPosition(ignore); }
    bool fetchIgnoreAnchor() const { return node()->isIgnoreAnchorPointForPosition(); }

    void applyZOrder(int z) { node()->setZOrder(z); }
    int fetchZOrder() const { return node()->getZOrder(); }

    void applyContentWidth(float w) { node()->setContentSize({w, node()->getContentSize().height}); }
    float fetchContentWidth() const { return node()->getContentSize().width; }
    void applyContentHeight(float h) { node()->setContentSize({node()->getContentSize().width, h}); }
    float fetchContentHeight() const { return node()->getContentSize().height; }

    void applyAction(engine::Action* action) { node()->runAction(action); }

    // Keeps the low eight bits of the whole part, as a byte conversion does; values no int can
    // hold (and NaN) read as 0.
    static uint8_t toByte(float value) {
        if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
        const long long whole = static_cast<long long>(value);
        return static_cast<uint8_t>(static_cast<unsigned long long>(whole) & 0xFFu);
    }

private:
    Self* node() { return static_cast<Self*>(this); }
    const Self* node() const { return static_cast<const Self*>(this); }
};
