#pragma once
// Grid effects on one sheet of vertices (see ActionGrid.h). Positions and radii are points of the
// target's own space; a wave count is how many full waves pass over the duration; z comes
// towards the viewer.

#include <algorithm>

#include "engine/actions/ActionGrid.h"

namespace engine {

// Every vertex jitters by up to `range` points each frame (in depth too when asked).
class Shaky3D : public RangedEffect<Shaky3D, Grid3DAction> {
protected:
    void apply(float t) override;
};

// Waves run diagonally across the sheet, lifting it towards the viewer and back.
class Waves3D : public CountedEffect<Waves3D, Grid3DAction> {
protected:
    void apply(float t) override;
};

// The sheet turns over once about its vertical (FlipX3D) or horizontal (FlipY3D) centre line,
// like a card with the same picture on both faces.
class FlipX3D : public Grid3DAction {
public:
    static FlipX3D* create(float duration);
    bool init(float duration);
    FlipX3D* clone() const override;

protected:
    void apply(float t) override;
    virtual Vec2 axis() const { return Vec2(0, 1); }
};

class FlipY3D : public FlipX3D {
public:
    static FlipY3D* create(float duration);
    FlipY3D* clone() const override;

protected:
    Vec2 axis() const override { return Vec2(1, 0); }
};

// Rings spread from `position` within `radius`, strongest at the centre.
class Ripple3D : public Grid3DAction {
public:
    static Ripple3D* create(float duration, GridSize gridSize, const Vec2& position, float radius, int waves,
                            float amplitude);
    bool init(float duration, GridSize gridSize, const Vec2& position, float radius, int waves, float amplitude);
    void setPosition(const Vec2& position) { position_ = position; }
    Ripple3D* clone() const override;

protected:
    void apply(float t) override;

private:
    Vec2 position_;
    float radius_ = 0;
    int waves_ = 0;
    float amplitude_ = 0;
};

// The inside of the sheet wobbles like a liquid; its border stays put.
class Liquid : public CountedEffect<Liquid, Grid3DAction> {
protected:
    void apply(float t) override;
};

// Flat waves: `vertical` sways the sheet sideways in waves running up it, `horizontal` sways it
// up and down in waves running across it.
class Waves : public Grid3DAction {
public:
    static Waves* create(float duration, GridSize gridSize, int waves, float amplitude, bool horizontal,
                         bool vertical);
    bool init(float duration, GridSize gridSize, int waves, float amplitude, bool horizontal, bool vertical);
    Waves* clone() const override;

protected:
    void apply(float t) override;

private:
    int waves_ = 0;
    float amplitude_ = 0;
    bool horizontal_ = false, vertical_ = false;
};

// The sheet twists about `position`: `twirls` swings over the duration, each turning the centre by
// up to `amplitude` radians and less further out, the corners not at all.
class Twirl : public Grid3DAction {
public:
    static Twirl* create(float duration, GridSize gridSize, const Vec2& position, int twirls, float amplitude);
    bool init(float duration, GridSize gridSize, const Vec2& position, int twirls, float amplitude);
    void setPosition(const Vec2& position) { position_ = position; }
    Twirl* clone() const override;

protected:
    void apply(float t) override;

private:
    Vec2 position_;
    int twirls_ = 0;
    float amplitude_ = 0;
};

// A magnifying lens of `radius` at `position`, for the whole duration. The lens effect (0..1,
// default 0.7) is how strongly the middle is enlarged.
class Lens3D : public Grid3DAction {
public:
    static Lens3D* create(float duration, GridSize gridSize, const Vec2& position, float radius);
    bool init(float duration, GridSize gridSize, const Vec2& position, float radius);
    void setPosition(const Vec2& position) { position_ = position; }
    void setLensEffect(float effect) { effect_ = std::clamp(effect, 0.0f, 1.0f); }
    float getLensEffect() const { return effect_; }
    Lens3D* clone() const override;

protected:
    void apply(float t) override;

private:
    Vec2 position_;
    float radius_ = 0;
    float effect_ = 0.7f;
};

// The sheet is turned like a page from its bottom-right corner, rolled over a cylinder, until it
// has left its place entirely.
class PageTurn3D : public SizedEffect<PageTurn3D, Grid3DAction> {
protected:
    void apply(float t) override;
};

// Turns the sheet by `degrees` about the line through its centre along `axis` (in its plane),
// scaled by `scale` about the centre: the flips of effects and transitions.
void turnSheet(Grid3D& sheet, float degrees, Vec2 axis, float scale);

}  // namespace engine
