#pragma once
// The grids behind grid effects: a node (or a whole scene) is drawn into a texture, and the
// texture is shown through a mesh whose vertices an effect moves.
//
//   Grid3D       (cols + 1) x (rows + 1) shared vertices: one sheet that ripples, bends or turns.
//   TiledGrid3D  cols x rows tiles, each a quad of its own: tiles that move apart.
//
// The mesh lies in the captured space: `area`, a rectangle of the drawn node's own coordinates,
// is what the texture holds (the capture transform maps it onto the texture's points). Points
// with z > 0 come towards the viewer, seen in perspective from above the area's centre. The whole
// mesh goes to the renderer as one triangle batch, deepest cells first.

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture;

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

// Columns and rows of a grid; each is kept within 1..kMaxGridCells.
struct GridSize {
    int cols = 1, rows = 1;
    constexpr bool operator==(const GridSize&) const = default;
};
inline constexpr int kMaxGridCells = 100;

// A tile's corners.
struct Quad3 {
    Vec3 bl, br, tl, tr;
    constexpr bool operator==(const Quad3&) const = default;
};

class GridBase : public Ref {
public:
    enum class Kind : uint8_t { Sheet, Tiles };
    ~GridBase() override;

    Kind kind() const { return kind_; }
    GridSize getGridSize() const { return size_; }
    const Rect& getArea() const { return area_; }
    // A grid is active while an effect runs on it; a node drawn through an inactive grid draws
    // normally and lets the grid go.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Texture pixels per point of the captured space (the frame's density by default).
    void setPixelsPerPoint(float pixelsPerPoint);
    float getPixelsPerPoint() const { return pixelsPerPoint_; }

    // Redirects drawing into the grid's texture, cleared; false when no texture can be had (no GL
    // context, or a size the GPU cannot make), in which case the caller draws normally.
    bool beginCapture(Renderer& renderer);
    void endCapture(Renderer& renderer);
    // Maps the captured space onto the texture's points while capturing.
    AffineTransform captureTransform() const;
    // Draws the mesh with the captured texture; `toWorld` maps the captured space to the target.
    void draw(Renderer& renderer, const AffineTransform& toWorld);

    // Where a point of the captured space appears once the perspective is applied.
    Vec2 project(const Vec3& p) const;
    // Puts every vertex back where it started.
    virtual void reset() = 0;

protected:
    GridBase(Kind kind, GridSize size, const Rect& area);
    // The texture coordinates of a point of the captured space.
    Vec2 texCoord(float x, float y) const;
    Vertex meshVertex(const Vec3& position, float u, float v, const AffineTransform& toWorld) const;
    // Appends the mesh, in the target's points, to the scratch buffers.
    virtual void buildMesh(const AffineTransform& toWorld) = 0;

    std::vector<Vertex> meshVertices_;
    std::vector<uint16_t> meshIndices_;

private:
    Kind kind_;
    GridSize size_;
    Rect area_;
    Size texturePoints_;  // the area rounded up to whole points
    float pixelsPerPoint_;
    float eyeDistance_;
    bool active_ = true;
    bool warned_ = false;
    RefPtr<RenderTexture> texture_;
};

class Grid3D : public GridBase {
public:
    static Grid3D* create(GridSize size, const Rect& area);
    // i in 0..cols, j in 0..rows; vertex (0, 0) is the area's bottom-left corner.
    Vec3 getVertex(int i, int j) const { return vertices_[index(i, j)]; }
    Vec3 getOriginalVertex(int i, int j) const { return original_[index(i, j)]; }
    void setVertex(int i, int j, const Vec3& v) { vertices_[index(i, j)] = v; }
    void reset() override { vertices_ = original_; }

private:
    Grid3D(GridSize size, const Rect& area);
    size_t index(int i, int j) const { return size_t(j) * size_t(getGridSize().cols + 1) + size_t(i); }
    void buildMesh(const AffineTransform& toWorld) override;
    // Draws cell (i, j) split into k x k smaller cells, so that a cell seen in perspective keeps its
    // texture straight.
    void appendCell(int i, int j, int k, const AffineTransform& toWorld);

    std::vector<Vec3> vertices_, original_;
    std::vector<std::pair<float, int>> order_;  // cells by depth
};

class TiledGrid3D : public GridBase {
public:
    static TiledGrid3D* create(GridSize size, const Rect& area);
    // i in 0..cols-1, j in 0..rows-1; tile (0, 0) is the bottom-left one.
    const Quad3& getTile(int i, int j) const { return tiles_[index(i, j)]; }
    const Quad3& getOriginalTile(int i, int j) const { return original_[index(i, j)]; }
    void setTile(int i, int j, const Quad3& q) { tiles_[index(i, j)] = q; }
    void reset() override { tiles_ = original_; }

private:
    TiledGrid3D(GridSize size, const Rect& area);
    size_t index(int i, int j) const { return size_t(j) * size_t(getGridSize().cols) + size_t(i); }
    void buildMesh(const AffineTransform& toWorld) override;

    std::vector<Quad3> tiles_, original_;
    std::vector<std::pair<float, int>> order_;  // tiles by depth
};

}  // namespace engine
