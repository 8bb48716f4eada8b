#include "engine/actions/ActionGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The rectangle of the target's space that its grid covers.
Rect gridArea(const Node& target) {
    const Size size = target.getContentSize();
    if (size.width > 0 && size.height > 0) return Rect(Vec2(), size);
    const Size win = Director::instance().getWinSize();
    return target.worldToNodeTransform().apply(Rect(0, 0, win.width, win.height));
}

// Texture pixels per point of the target's space: as dense as the target appears on the frame.
float captureDensity(const Node& target) {
    const AffineTransform m = target.nodeToWorldTransform();
    const float worldScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    return Director::instance().getFrameScale() * std::clamp(worldScale, 0.25f, 8.0f);
}

}  // namespace

bool GridAction::init(float duration, GridSize gridSize) {
    gridSize_ = GridSize{std::clamp(gridSize.cols, 1, kMaxGridCells), std::clamp(gridSize.rows, 1, kMaxGridCells)};
    return initWithDuration(duration);
}

GridBase* GridAction::makeGrid(const Rect& area) const {
    if (kind_ == GridBase::Kind::Sheet) return Grid3D::create(gridSize_, area);
    return TiledGrid3D::create(gridSize_, area);
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    GridBase* grid = makeGrid(gridArea(*target));
    grid->setPixelsPerPoint(captureDensity(*target));
    target->setGrid(grid);
    startWithGrid(grid);
}

void GridAction::startWithGrid(GridBase* grid) {
    grid_.reset(grid);
    if (!grid_) return;
    grid_->reset();
    grid_->setActive(true);
    gridStarted();
}

void GridAction::update(float t) {
    if (grid_) apply(t);
}

void GridAction::stop() {
    // The target draws normally from now on (unless another effect has given it a grid since).
    if (grid_) {
        grid_->setActive(false);
        if (target_ && target_->getGrid() == grid_.get()) target_->setGrid(nullptr);
    }
    grid_.reset();
    ActionInterval::stop();
}

float gridWave(float t, int waves, float phase) {
    constexpr float kSwell = 0.15f;  // the share of the duration it takes to swell up or die down
    const float edge = std::clamp(std::min(t, 1 - t) / kSwell, 0.0f, 1.0f);
    const float swell = edge * edge * (3 - 2 * edge);
    return std::sin(2 * kPi * float(waves) * t + phase) * swell;
}

Vec3 jitter(float range, bool inDepth) {
    Vec3 offset;
    offset.x = random::minusOneToOne() * range;
    offset.y = random::minusOneToOne() * range;
    if (inDepth) offset.z = random::minusOneToOne() * range;
    return offset;
}

Quad3 movedTile(const Quad3& q, const Vec3& offset) {
    return Quad3{q.bl + offset, q.br + offset, q.tl + offset, q.tr + offset};
}

Quad3 scaledTile(const Quad3& q, float scaleX, float scaleY) {
    const Vec3 c = (q.bl + q.tr) * 0.5f;
    auto scaled = [&](const Vec3& p) { return Vec3(c.x + (p.x - c.x) * scaleX, c.y + (p.y - c.y) * scaleY, p.z); };
    return Quad3{scaled(q.bl), scaled(q.br), scaled(q.tl), scaled(q.tr)};
}

}  // namespace engine
