#pragma once
// Grid effects on separate tiles (see ActionGrid.h). Effects that choose tiles at random take a
// seed, so the same seed always gives the same order.

#include <cstdint>
#include <vector>

#include "engine/actions/ActionGrid.h"

namespace engine {

// Every tile rattles as one piece by up to `range` points each frame (in depth too when asked).
class ShakyTiles3D : public RangedEffect<ShakyTiles3D, TiledGrid3DAction> {
protected:
    void apply(float t) override;
};

// The picture breaks into tiles whose corners move apart by up to `range` points, once, and
// stays broken for the duration (in depth too when asked).
class ShatteredTiles3D : public RangedEffect<ShatteredTiles3D, TiledGrid3DAction> {
protected:
    void gridStarted() override { shattered_ = false; }
    void apply(float t) override;

private:
    bool shattered_ = false;
};

// Every tile travels to the place of another, in an order the seed chooses.
class ShuffleTiles : public SeededEffect<ShuffleTiles, TiledGrid3DAction> {
protected:
    void gridStarted() override;
    void apply(float t) override;

private:
    std::vector<int> places_;  // where each tile goes
};

// Tiles shrink to nothing in a band that sweeps across the picture: towards the top-right
// corner (the bottom-left tiles go first), towards the bottom-left, upwards or downwards
// (these two flatten the tiles row by row).
class TileFade : public TiledGrid3DAction {
protected:
    void apply(float t) override;
    // How late the tile whose centre is at (x, y) (0..1 across the picture) goes: 0 first, 1 last.
    virtual float lateness(float x, float y) const = 0;
    // Rows flatten instead of tiles shrinking.
    virtual bool flattensOnly() const { return false; }
};

class FadeOutTRTiles : public SizedEffect<FadeOutTRTiles, TileFade> {
protected:
    float lateness(float x, float y) const override { return (x + y) / 2; }
};

class FadeOutBLTiles : public SizedEffect<FadeOutBLTiles, TileFade> {
protected:
    float lateness(float x, float y) const override { return 1 - (x + y) / 2; }
};

class FadeOutUpTiles : public SizedEffect<FadeOutUpTiles, TileFade> {
protected:
    float lateness(float, float y) const override { return y; }
    bool flattensOnly() const override { return true; }
};

class FadeOutDownTiles : public SizedEffect<FadeOutDownTiles, TileFade> {
protected:
    float lateness(float, float y) const override { return 1 - y; }
    bool flattensOnly() const override { return true; }
};

// Tiles vanish one after another in an order the seed chooses; at the end none is left.
class TurnOffTiles : public SeededEffect<TurnOffTiles, TiledGrid3DAction> {
protected:
    void gridStarted() override;
    void apply(float t) override;

private:
    std::vector<int> order_;  // tiles in the order they vanish
};

// Waves run across the tiles, lifting each one as a whole towards the viewer and back.
class WavesTiles3D : public CountedEffect<WavesTiles3D, TiledGrid3DAction> {
protected:
    void apply(float t) override;
};

// Tiles jump `jumps` times, a checkerboard of them up towards the viewer while the others sink.
class JumpTiles3D : public CountedEffect<JumpTiles3D, TiledGrid3DAction> {
protected:
    void apply(float t) override;
};

// The picture splits into `rows` rows sliding out to the left and right in turn (SplitRows), or
// into `cols` columns sliding out up and down (SplitCols); at the end they have left it.
class SplitRows : public TiledGrid3DAction {
public:
    static SplitRows* create(float duration, int rows);
    bool init(float duration, int rows);
    SplitRows* clone() const override;

protected:
    void apply(float t) override;
};

class SplitCols : public TiledGrid3DAction {
public:
    static SplitCols* create(float duration, int cols);
    bool init(float duration, int cols);
    SplitCols* clone() const override;

protected:
    void apply(float t) override;
};

}  // namespace engine
