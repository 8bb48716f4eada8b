#pragma once
// Grid effects: actions that draw their target through a grid (engine/render/Grid.h) and move
// the grid's vertices or tiles over the duration. The effects themselves are in
// ActionGrid3D.h (one sheet: ripples, waves, turns) and ActionTiledGrid.h (separate tiles).
//
// The grid covers the target's content rectangle, in the target's own coordinates (a node of
// size zero gets the window's rectangle instead), so positions an effect takes are points of
// the target's space; children reaching outside that rectangle are cut off while it runs. When
// the effect ends (or is stopped) the target lets its grid go and draws normally again; an effect
// started on a node that is already drawn through a grid replaces that grid with its own.

#include <cstdint>
#include <cstdlib>

#include "engine/actions/Action.h"
#include "engine/render/Grid.h"

namespace engine {

class GridAction : public ActionInterval {
public:
    bool init(float duration, GridSize gridSize);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Moves the grid to time t (nothing once the effect has let its grid go).
    void update(float t) final;
    GridAction* clone() const override = 0;
    GridSize getGridSize() const { return gridSize_; }
    GridBase::Kind gridKind() const { return kind_; }

    // A new grid of this effect's kind and size over `area` (autoreleased).
    GridBase* makeGrid(const Rect& area) const;
    // Runs the effect on a grid of the caller's own, with no target: the caller moves it on with
    // update(t) and draws through the grid itself (transitions do).
    void startWithGrid(GridBase* grid);
    GridBase* getGrid() const { return grid_.get(); }

protected:
    explicit GridAction(GridBase::Kind kind) : kind_(kind) {}
    // Called once the effect has its grid, whichever way it got it.
    virtual void gridStarted() {}
    // Places the grid's vertices or tiles for time t in [0, 1].
    virtual void apply(float t) = 0;
    const Rect& area() const { return grid_->getArea(); }

    GridSize gridSize_;
    RefPtr<GridBase> grid_;

private:
    GridBase::Kind kind_;
};

// An effect on one sheet of (cols + 1) x (rows + 1) vertices.
class Grid3DAction : public GridAction {
protected:
    Grid3DAction() : GridAction(GridBase::Kind::Sheet) {}
    Grid3D& sheet() const { return static_cast<Grid3D&>(*grid_); }
    // Calls fn(i, j, original) for every vertex and stores what it returns.
    template <class Fn>
    void moveVertices(Fn&& fn) const {
        Grid3D& g = sheet();
        const GridSize s = g.getGridSize();
        for (int j = 0; j <= s.rows; ++j)
            for (int i = 0; i <= s.cols; ++i) g.setVertex(i, j, fn(i, j, g.getOriginalVertex(i, j)));
    }
};

// An effect on cols x rows separate tiles.
class TiledGrid3DAction : public GridAction {
protected:
    TiledGrid3DAction() : GridAction(GridBase::Kind::Tiles) {}
    TiledGrid3D& tiles() const { return static_cast<TiledGrid3D&>(*grid_); }
    // Calls fn(i, j, original) for every tile and stores what it returns.
    template <class Fn>
    void moveTiles(Fn&& fn) const {
        TiledGrid3D& g = tiles();
        const GridSize s = g.getGridSize();
        for (int j = 0; j < s.rows; ++j)
            for (int i = 0; i < s.cols; ++i) g.setTile(i, j, fn(i, j, g.getOriginalTile(i, j)));
    }
};

// The parameter sets effects share. Each effect names its set and writes only how it moves the
// grid; create, init and clone come from here.

// Nothing but the duration and the grid size.
template <class Effect, class Base>
class SizedEffect : public Base {
public:
    static Effect* create(float duration, GridSize gridSize) { return createInit<Effect>(duration, gridSize); }
    GridAction* clone() const override { return create(this->duration_, this->gridSize_); }
};

// A count (waves or jumps over the duration) and an amplitude in points.
template <class Effect, class Base>
class CountedEffect : public Base {
public:
    static Effect* create(float duration, GridSize gridSize, int count, float amplitude) {
        return createInit<Effect>(duration, gridSize, count, amplitude);
    }
    bool init(float duration, GridSize gridSize, int count, float amplitude) {
        count_ = count;
        amplitude_ = amplitude;
        return GridAction::init(duration, gridSize);
    }
    GridAction* clone() const override { return create(this->duration_, this->gridSize_, count_, amplitude_); }

protected:
    int count_ = 0;
    float amplitude_ = 0;
};

// A range in points and whether depth moves too.
template <class Effect, class Base>
class RangedEffect : public Base {
public:
    static Effect* create(float duration, GridSize gridSize, int range, bool inDepth) {
        return createInit<Effect>(duration, gridSize, range, inDepth);
    }
    bool init(float duration, GridSize gridSize, int range, bool inDepth) {
        range_ = std::abs(range);
        inDepth_ = inDepth;
        return GridAction::init(duration, gridSize);
    }
    GridAction* clone() const override { return create(this->duration_, this->gridSize_, range_, inDepth_); }

protected:
    int range_ = 0;
    bool inDepth_ = false;
};

// A seed choosing an order of the tiles.
template <class Effect, class Base>
class SeededEffect : public Base {
public:
    static Effect* create(float duration, GridSize gridSize, uint32_t seed = 0) {
        return createInit<Effect>(duration, gridSize, seed);
    }
    bool init(float duration, GridSize gridSize, uint32_t seed) {
        seed_ = seed;
        return GridAction::init(duration, gridSize);
    }
    GridAction* clone() const override { return create(this->duration_, this->gridSize_, seed_); }

protected:
    uint32_t seed_ = 0;
};

// How fast a wave's phase changes across a grid, per point.
inline constexpr float kWavePhasePerPoint = 0.01f;
// A running wave at time t, `waves` whole waves over the duration, that swells up over the first
// and dies down over the last few hundredths of it: the effect starts from and ends on the
// node's own picture.
float gridWave(float t, int waves, float phase);

// A random offset of up to `range` points along x and y (and z when inDepth), from the game's
// seeded random numbers, so that a run plays the same way again.
Vec3 jitter(float range, bool inDepth);

// The corners of a tile moved by an offset, or scaled about its centre.
Quad3 movedTile(const Quad3& q, const Vec3& offset);
Quad3 scaledTile(const Quad3& q, float scaleX, float scaleY);

}  // namespace engine
