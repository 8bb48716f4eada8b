#pragma once
// Grid effects on separate tiles (see ActionGrid.h). Effects that choose tiles at random take a
// seed, so the same seed always gives the same order.

#include <cstdint>
#include <vector>

#include "engine/actions/ActionGrid.h"

namespace engine {

// Every tile rattles as one piece by up to `range` points each frame (also in depth when shakeZ).
class ShakyTiles3D : public TiledGrid3DAction {
public:
    static ShakyTiles3D* create(float duration, GridSize gridSize, int range, bool shakeZ);
    bool init(float duration, GridSize gridSize, int range, bool shakeZ);
    ShakyTiles3D* clone() const override;

protected:
    void apply(float t) override;

private:
    int range_ = 0;
    bool shakeZ_ = false;
};

// The picture breaks into tiles whose corners move apart by up to `range` points, once, and
// stays broken for the duration (in depth too when shatterZ).
class ShatteredTiles3D : public TiledGrid3DAction {
public:
    static ShatteredTiles3D* create(float duration, GridSize gridSize, int range, bool shatterZ);
    bool init(float duration, GridSize gridSize, int range, bool shatterZ);
    ShatteredTiles3D* clone() const override;

protected:
    void gridStarted() override { shattered_ = false; }
    void apply(float t) override;

private:
    int range_ = 0;
    bool shatterZ_ = false;
    bool shattered_ = false;
};

// Every tile travels to the place of another, in an order the seed chooses.
class ShuffleTiles : public TiledGrid3DAction {
public:
    static ShuffleTiles* create(float duration, GridSize gridSize, uint32_t seed);
    bool init(float duration, GridSize gridSize, uint32_t seed);
    ShuffleTiles* clone() const override;

protected:
    void gridStarted() override;
    void apply(float t) override;

private:
    uint32_t seed_ = 0;
    std::vector<int> places_;  // where each tile goes
};

// Tiles shrink to nothing in a band that sweeps across the picture: towards the top-right
// corner (the bottom-left tiles go first), towards the bottom-left, upwards or downwards
// (these two flatten the tiles row by row).
class FadeOutTRTiles : public TiledGrid3DAction {
public:
    static FadeOutTRTiles* create(float duration, GridSize gridSize);
    FadeOutTRTiles* clone() const override;

protected:
    void apply(float t) override;
    // How late the tile whose centre is at (x, y) (0..1 across the picture) goes: 0 first, 1 last.
    virtual float lateness(float x, float y) const { return (x + y) / 2; }
    virtual bool flattensOnly() const { return false; }
};

class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, GridSize gridSize);
    FadeOutBLTiles* clone() const override;

protected:
    float lateness(float x, float y) const override { return 1 - (x + y) / 2; }
};

class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, GridSize gridSize);
    FadeOutUpTiles* clone() const override;

protected:
    float lateness(float, float y) const override { return y; }
    bool flattensOnly() const override { return true; }
};

class FadeOutDownTiles : public FadeOutTRTiles {
public:
    static FadeOutDownTiles* create(float duration, GridSize gridSize);
    FadeOutDownTiles* clone() const override;

protected:
    float lateness(float, float y) const override { return 1 - y; }
    bool flattensOnly() const override { return true; }
};

// Tiles vanish one after another in an order the seed chooses; at the end none is left.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static TurnOffTiles* create(float duration, GridSize gridSize, uint32_t seed = 0);
    bool init(float duration, GridSize gridSize, uint32_t seed);
    TurnOffTiles* clone() const override;

protected:
    void gridStarted() override;
    void apply(float t) override;

private:
    uint32_t seed_ = 0;
    std::vector<int> order_;  // tiles in the order they vanish
};

// Waves run across the tiles, lifting each one as a whole towards the viewer and back.
class WavesTiles3D : public TiledGrid3DAction {
public:
    static WavesTiles3D* create(float duration, GridSize gridSize, int waves, float amplitude);
    bool init(float duration, GridSize gridSize, int waves, float amplitude);
    WavesTiles3D* clone() const override;

protected:
    void apply(float t) override;

private:
    int waves_ = 0;
    float amplitude_ = 0;
};

// Tiles jump `jumps` times, a checkerboard of them up towards the viewer while the others sink.
class JumpTiles3D : public TiledGrid3DAction {
public:
    static JumpTiles3D* create(float duration, GridSize gridSize, int jumps, float amplitude);
    bool init(float duration, GridSize gridSize, int jumps, float amplitude);
    JumpTiles3D* clone() const override;

protected:
    void apply(float t) override;

private:
    int jumps_ = 0;
    float amplitude_ = 0;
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
