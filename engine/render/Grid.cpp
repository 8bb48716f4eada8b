/*
 * Redraws a captured picture through a movable mesh. Between beginCapture and endCapture, drawing
 * goes into a render texture; draw then asks the subclass's buildMesh to fill the shared vertex
 * and index lists and submits them as one triangle batch. Capture has to come first, because draw
 * does nothing while there is no texture. Both kinds of mesh keep original corners beside the
 * movable ones: the originals choose the part of the picture, the movable ones say where it lands.
 */
#include "engine/render/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// The camera sits where a 60-degree view just takes in the window's height (or the area's,
// when that is taller).
constexpr float kHalfViewTangent = 0.57735027f;  // tan(30 degrees)
// A point never comes closer to the eye than this share of its distance.
constexpr float kNearestShare = 0.1f;
// Cells of a sheet seen in perspective are drawn in pieces, at least this many across.
constexpr int kPerspectivePieces = 16;

// Raising a size of 0 to 1 also keeps the later divisions by cols and rows from dividing by zero.
GridSize clamped(GridSize size) {
    GridSize c{std::clamp(size.cols, 1, kMaxGridCells), std::clamp(size.rows, 1, kMaxGridCells)};
    if (!(c == size)) {
        log("grid: a %d x %d grid is kept to %d x %d", size.cols, size.rows, c.cols, c.rows);
    }
    return c;
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

}  // namespace

// --- GridBase ---

GridBase::GridBase(Kind kind, GridSize size, const Rect& area)
    : kind_(kind),
      size_(clamped(size)),
      area_(area),
      texturePoints_(std::max(1.0f, std::ceil(area.size.width)), std::max(1.0f, std::ceil(area.size.height))),
      pixelsPerPoint_(Director::instance().getFrameScale()),
      eyeDistance_(std::max(Director::instance().getWinSize().height, area.size.height) / 2 / kHalfViewTangent) {}

GridBase::~GridBase() = default;

// The negated test turns away NaN as well as zero and negatives. Dropping the texture loses the
// captured picture, so draw shows nothing until the next capture.
void GridBase::setPixelsPerPoint(float pixelsPerPoint) {
    if (!(pixelsPerPoint > 0) || pixelsPerPoint == pixelsPerPoint_) return;
    pixelsPerPoint_ = pixelsPerPoint;
    texture_.reset();  // made again at the new density
}

// The texture is made on first use and then reused. A failed creation is tried again at each call
// but logged only once.
bool GridBase::beginCapture(Renderer& renderer) {
    (void)renderer;
    if (!texture_) {
        texture_.reset(RenderTexture::create(int(texturePoints_.width), int(texturePoints_.height), pixelsPerPoint_));
        if (!texture_) {
            if (!warned_) log("grid: no texture for a %g x %g area; drawn without the effect",
                              double(area_.size.width), double(area_.size.height));
            warned_ = true;
            return false;
        }
    }
    // Cleared to transparent, so parts of the area that nothing is drawn on stay see-through when
    // the mesh is blended.
    texture_->beginWithClear(0, 0, 0, 0);
    return texture_->isBegun();
}

void GridBase::endCapture(Renderer& renderer) {
    (void)renderer;
    if (texture_) texture_->end();
}

// Moves the area's corner to the texture's origin: with an area at (100, 50), the point (130, 70)
// lands at (30, 20).
AffineTransform GridBase::captureTransform() const {
    return AffineTransform::translation(-area_.origin.x, -area_.origin.y);
}

// Divides by the texture's size, which is rounded up, and not by the area's: an area 100.5 wide
// has a texture 101 wide, so its right edge is at about 0.995, not 1.
Vec2 GridBase::texCoord(float x, float y) const {
    // The texture's rows run bottom to top, like the captured space.
    return {(x - area_.origin.x) / texturePoints_.width, (y - area_.origin.y) / texturePoints_.height};
}

// Points at z = 0 stay put, and a point halfway to the eye moves twice as far from the area's
// centre. The depth limit keeps the factor at 10 or less, even for points at or behind the eye.
Vec2 GridBase::project(const Vec3& p) const {
    const Vec2 eye(area_.getMidX(), area_.getMidY());
    const float depth = std::max(eyeDistance_ - p.z, eyeDistance_ * kNearestShare);
    const float k = eyeDistance_ / depth;
    return {eye.x + (p.x - eye.x) * k, eye.y + (p.y - eye.y) * k};
}

// Perspective is applied in the grid's own space, before toWorld, so it is centred on the area
// wherever that is placed.
Vertex GridBase::meshVertex(const Vec3& position, float u, float v, const AffineTransform& toWorld) const {
    const Vec2 p = toWorld.apply(project(position));
    return Vertex{p.x, p.y, 255, 255, 255, 255, u, v};
}

// buildMesh only appends, so both lists must be emptied first.
void GridBase::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_) return;
    meshVertices_.clear();
    meshIndices_.clear();
    buildMesh(toWorld);
    renderer.drawTriangles(texture_->getTexture(), BlendFunc::premultiplied(), meshVertices_.data(),
                           meshVertices_.size(), meshIndices_.data(), meshIndices_.size());
}

// --- Grid3D ---

Grid3D::Grid3D(GridSize size, const Rect& area) : GridBase(Kind::Sheet, size, area) {
    // The size is read back from the base, which has clamped it; the parameter may still be out of
    // range.
    const GridSize s = getGridSize();
    // Neighbouring cells share corners, so there is one more each way than cells: 4 x 3 cells have
    // 5 x 4 = 20 corners, stored row by row.
    original_.reserve(size_t(s.cols + 1) * size_t(s.rows + 1));
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.cols; ++i) {
            original_.emplace_back(area.origin.x + area.size.width * float(i) / float(s.cols),
                                   area.origin.y + area.size.height * float(j) / float(s.rows), 0.0f);
        }
    }
    vertices_ = original_;
}

Grid3D* Grid3D::create(GridSize size, const Rect& area) {
    auto* grid = new Grid3D(size, area);
    grid->autorelease();
    return grid;
}

// Cuts one cell into k x k pieces. Positions are blended from the moved corners before projection,
// so each point gets its own perspective, while texture coordinates come from the original
// corners.
void Grid3D::appendCell(int i, int j, int k, const AffineTransform& toWorld) {
    const Vec3 bl = getVertex(i, j), br = getVertex(i + 1, j), tl = getVertex(i, j + 1), tr = getVertex(i + 1, j + 1);
    const Vec3 obl = getOriginalVertex(i, j), otr = getOriginalVertex(i + 1, j + 1);
    const auto base = uint16_t(meshVertices_.size());
    for (int b = 0; b <= k; ++b) {
        const float fy = float(b) / float(k);
        const Vec3 left = lerp(bl, tl, fy), right = lerp(br, tr, fy);
        for (int a = 0; a <= k; ++a) {
            const float fx = float(a) / float(k);
            const Vec2 uv = texCoord(obl.x + (otr.x - obl.x) * fx, obl.y + (otr.y - obl.y) * fy);
            meshVertices_.push_back(meshVertex(lerp(left, right, fx), uv.x, uv.y, toWorld));
        }
    }
    for (int b = 0; b < k; ++b) {
        for (int a = 0; a < k; ++a) {
            // With k = 2 a cell has 3 vertices a row, so the piece at a = 1, b = 0 uses base + 1,
            // + 2, + 4 and + 5.
            const auto v0 = uint16_t(base + b * (k + 1) + a);
            const auto v1 = uint16_t(v0 + 1), v2 = uint16_t(v0 + k + 1), v3 = uint16_t(v0 + k + 2);
            meshIndices_.insert(meshIndices_.end(), {v0, v1, v2, v2, v1, v3});
        }
    }
}

void Grid3D::buildMesh(const AffineTransform& toWorld) {
    const GridSize s = getGridSize();
    // Vertices carry no depth to the renderer, so foreshortening inside a triangle is lost;
    // smaller pieces come closer to it. A 4 x 3 sheet with depth gets k = (16 + 4 - 1) / 4 = 4.
    const bool flat = std::all_of(vertices_.begin(), vertices_.end(), [](const Vec3& v) { return v.z == 0; });
    // A flat sheet needs no pieces; one in perspective is cut finer, within the 16-bit indices.
    int k = flat ? 1 : std::max(1, (kPerspectivePieces + std::max(s.cols, s.rows) - 1) / std::max(s.cols, s.rows));
    while (k > 1 && size_t(s.cols) * size_t(s.rows) * size_t((k + 1) * (k + 1)) > 65536) --k;
    order_.clear();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.cols; ++i) {
            // The sum of the four corners orders cells just as their average would.
            const float z = getVertex(i, j).z + getVertex(i + 1, j).z + getVertex(i, j + 1).z + getVertex(i + 1, j + 1).z;
            order_.emplace_back(z, j * s.cols + i);
        }
    }
    // Farthest first, so that a part folded towards the viewer covers what lies under it.
    std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Undoes j * cols + i: with 4 columns, cell 6 is column 2, row 1.
    for (const auto& [depth, cell] : order_) appendCell(cell % s.cols, cell / s.cols, k, toWorld);
}

// --- TiledGrid3D ---

TiledGrid3D::TiledGrid3D(GridSize size, const Rect& area) : GridBase(Kind::Tiles, size, area) {
    const GridSize s = getGridSize();
    const float w = area.size.width / float(s.cols), h = area.size.height / float(s.rows);
    original_.reserve(size_t(s.cols) * size_t(s.rows));
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.cols; ++i) {
            const float x = area.origin.x + w * float(i), y = area.origin.y + h * float(j);
            // Each tile has its own four corners, so moving one tile leaves its neighbours where
            // they are.
            original_.push_back(Quad3{{x, y, 0}, {x + w, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}});
        }
    }
    tiles_ = original_;
}

TiledGrid3D* TiledGrid3D::create(GridSize size, const Rect& area) {
    auto* grid = new TiledGrid3D(size, area);
    grid->autorelease();
    return grid;
}

void TiledGrid3D::buildMesh(const AffineTransform& toWorld) {
    order_.clear();
    for (size_t n = 0; n < tiles_.size(); ++n) {
        const Quad3& q = tiles_[n];
        order_.emplace_back(q.bl.z + q.br.z + q.tl.z + q.tr.z, int(n));
    }
    // Larger z is nearer the eye and is drawn later; tiles of equal depth keep their grid order.
    std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, n] : order_) {
        const Quad3& q = tiles_[size_t(n)];
        const Quad3& o = original_[size_t(n)];
        // Two opposite corners are enough, since an original tile is an upright rectangle however
        // the moved one is turned.
        const Vec2 lo = texCoord(o.bl.x, o.bl.y), hi = texCoord(o.tr.x, o.tr.y);
        const auto base = uint16_t(meshVertices_.size());
        meshVertices_.push_back(meshVertex(q.bl, lo.x, lo.y, toWorld));
        meshVertices_.push_back(meshVertex(q.br, hi.x, lo.y, toWorld));
        meshVertices_.push_back(meshVertex(q.tl, lo.x, hi.y, toWorld));
        meshVertices_.push_back(meshVertex(q.tr, hi.x, hi.y, toWorld));
        // Two triangles that share the edge from bottom right to top left.
        meshIndices_.insert(meshIndices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                                 uint16_t(base + 1), uint16_t(base + 3)});
    }
}

}  // namespace engine
