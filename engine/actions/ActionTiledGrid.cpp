/*
 * Moves, scales or hides the separate tiles of a grid as an effect's time t runs from 0 to 1. Each
 * apply() hands moveTiles a function that gets a tile's column, row and quad and returns the quad
 * to show. The two seeded effects draw a permutation of the tile indices in gridStarted(), which
 * has to run before apply() reads it. Tiles are numbered row by row, index = j * cols + i, both in
 * those permutations and in their lookups.
 */
#include "engine/actions/ActionTiledGrid.h"

#include <algorithm>
#include <cmath>


namespace engine {
namespace {

// The share of the sweep during which one tile of a fade shrinks.
constexpr float kFadeBand = 0.3f;

// 0..n-1 in an order fixed by the seed (Fisher-Yates over a small generator of our own, so that
// the order is the same everywhere and leaves the game's random numbers alone).
std::vector<int> seededOrder(int n, uint32_t seed) {
    // A negative n gives an empty order, and neither loop below runs.
    std::vector<int> order(size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    // The + 1 gives seed 0 the state 1; from a state of 0 the shifts and xors would yield nothing
    // but zeros.
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = n - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(next() % uint64_t(i + 1))]);
    return order;
}

int tileCount(GridSize s) { return s.cols * s.rows; }

}  // namespace

// --- ShakyTiles3D ---

void ShakyTiles3D::apply(float) {
    moveTiles([&](int, int, const Quad3& q) { return movedTile(q, jitter(float(range_), inDepth_)); });
}

// --- ShatteredTiles3D ---

void ShatteredTiles3D::apply(float) {
    // The corners are displaced on the first call after gridStarted(); later calls leave the grid
    // as it is, so the broken shape holds still. Each corner takes a jitter of its own, which
    // tears neighbouring tiles apart.
    if (shattered_) return;
    shattered_ = true;
    auto jolt = [&](const Vec3& p) { return p + jitter(float(range_), inDepth_); };
    moveTiles([&](int, int, const Quad3& q) { return Quad3{jolt(q.bl), jolt(q.br), jolt(q.tl), jolt(q.tr)}; });
}

// --- ShuffleTiles ---

void ShuffleTiles::gridStarted() { places_ = seededOrder(tileCount(tiles().getGridSize()), seed_); }

void ShuffleTiles::apply(float t) {
    const GridSize s = tiles().getGridSize();
    moveTiles([&](int i, int j, const Quad3& q) {
        // A place is split back into column and row: with 4 columns, place 6 is column 2, row 1.
        const int place = places_[size_t(j * s.cols + i)];
        const Vec3 to = tiles().getOriginalTile(place % s.cols, place / s.cols).bl;
        return movedTile(q, (to - q.bl) * t);
    });
}

// --- FadeOut*Tiles ---

void TileFade::apply(float t) {
    const GridSize s = tiles().getGridSize();
    moveTiles([&](int i, int j, const Quad3& q) {
        // Tile centres are used, so the first of 4 columns has x = 0.125. A tile with lateness 0.5
        // keeps full size until t is about 0.38 and is gone at about 0.62.
        const float late = lateness((float(i) + 0.5f) / float(s.cols), (float(j) + 0.5f) / float(s.rows));
        // A band of shrinking tiles runs from lateness 0 (t = 0) past lateness 1 (t = 1).
        const float size = std::clamp((late + kFadeBand - t * (1 + kFadeBand)) / kFadeBand, 0.0f, 1.0f);
        return scaledTile(q, flattensOnly() ? 1 : size, size);
    });
}

// --- TurnOffTiles ---

void TurnOffTiles::gridStarted() { order_ = seededOrder(tileCount(tiles().getGridSize()), seed_); }

void TurnOffTiles::apply(float t) {
    const GridSize s = tiles().getGridSize();
    // Rounds down: 10 tiles at t = 0.55 give 5 hidden ones. The set is rebuilt on each call, so a
    // smaller t brings tiles back.
    const auto off = size_t(std::clamp(t, 0.0f, 1.0f) * float(order_.size()));
    std::vector<bool> gone(order_.size(), false);
    for (size_t n = 0; n < off && n < order_.size(); ++n) gone[size_t(order_[n])] = true;
    moveTiles([&](int i, int j, const Quad3& q) { return gone[size_t(j * s.cols + i)] ? scaledTile(q, 0, 0) : q; });
}

// --- WavesTiles3D ---

void WavesTiles3D::apply(float t) {
    moveTiles([&](int, int, const Quad3& q) {
        // One phase, taken from the bottom-left corner, serves the whole tile and keeps it flat.
        const float lift = gridWave(t, count_, (q.bl.x + q.bl.y) * kWavePhasePerPoint) * amplitude_;
        return movedTile(q, Vec3(0, 0, lift));
    });
}

// --- JumpTiles3D ---

void JumpTiles3D::apply(float t) {
    // The absolute value turns each half wave into a jump: a count of 3 touches zero at t = 0,
    // 1/3, 2/3 and 1.
    const float height = amplitude_ * std::fabs(std::sin(kPi * float(count_) * t));
    moveTiles([&](int i, int j, const Quad3& q) {
        return movedTile(q, Vec3(0, 0, (i + j) % 2 == 0 ? height : -height));
    });
}

// --- SplitRows / SplitCols ---

SplitRows* SplitRows::create(float duration, int rows) { return createInit<SplitRows>(duration, rows); }

// With a single column, each tile is a whole row.
bool SplitRows::init(float duration, int rows) { return GridAction::init(duration, GridSize{1, rows}); }

SplitRows* SplitRows::clone() const { return create(duration_, gridSize_.rows); }

void SplitRows::apply(float t) {
    const float width = area().size.width;
    moveTiles([&](int, int j, const Quad3& q) {
        return movedTile(q, Vec3((j % 2 == 0 ? -1.0f : 1.0f) * width * t, 0, 0));
    });
}

SplitCols* SplitCols::create(float duration, int cols) { return createInit<SplitCols>(duration, cols); }

bool SplitCols::init(float duration, int cols) { return GridAction::init(duration, GridSize{cols, 1}); }

SplitCols* SplitCols::clone() const { return create(duration_, gridSize_.cols); }

void SplitCols::apply(float t) {
    const float height = area().size.height;
    moveTiles([&](int i, int, const Quad3& q) {
        return movedTile(q, Vec3(0, (i % 2 == 0 ? 1.0f : -1.0f) * height * t, 0));
    });
}

}  // namespace engine
