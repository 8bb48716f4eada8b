#pragma once
// A progress timer shows part of a sprite: a bar growing from a midpoint along the change-rate
// axes, or a radial sweep clockwise from twelve o'clock about the midpoint. Percentage 0..100.
// Geometry is generated as triangles of the sprite's texture rectangle.

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type);
    Type getType() const { return type_; }
    // Clamped to 0..100.
    virtual void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Bar: where the bar grows from (normalised). Radial: the centre of the sweep.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar: how much each axis follows the percentage (0: always full, 1: follows it).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial: sweep anticlockwise. Bar: grow from the mirrored midpoint.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

    // The triangles in this node's space (x, y in points; u, v of the texture); colours filled.
    const std::vector<Vertex>& vertices() const;
    const std::vector<uint16_t>& indices() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;

private:
    void rebuild() const;
    Vertex vertexAt(Vec2 normalised) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    mutable bool dirty_ = true;
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint16_t> indices_;
    std::vector<Vertex> world_;  // the triangles in world points, refilled at every draw
};

// Moves a progress timer's percentage from its current value to the given one.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float to_ = 0, from_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float from_ = 0, to_ = 0;
};

}  // namespace engine
