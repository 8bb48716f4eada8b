/*
 * Small value types for 2D geometry, colour and blending, compared member by member with exact
 * float equality. Vec2 and Size make up Rect, and AffineTransform carries points and rectangles
 * from one coordinate space to another: concat() chains nested spaces and inverted() leads back.
 * Default values are neutral: zero points and sizes, the identity transform, white colours.
 */
#pragma once
// Points, sizes, rectangles, affine transforms, colours and blend functions.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// The tests below expect a width and height that are not negative. With x = 10 and width -4,
// getMaxX() is 6, and no point is both at least 10 and at most 6.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    bool intersectsRect(const Rect& r) const {
        // Two rectangles miss each other only if one lies wholly beyond the other on some axis, so
        // those four cases are tested and negated. Ranges 0..10 and 10..20 meet, since 10 < 10 is
        // false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

// x' = a·x + c·y + tx,  y' = b·x + d·y + ty
struct AffineTransform {
    // The factories and concat() fill these by position, so their order matters. (a, b) is where
    // the x unit vector lands, (c, d) where the y unit vector lands.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    constexpr bool operator==(const AffineTransform&) const = default;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const {
        // After a rotation or flip any corner can be the extreme one, so all four are mapped. A
        // quarter turn (a = 0, b = 1, c = -1, d = 0) takes a 4 by 2 rectangle at the origin to x
        // -2..0 and y 0..4, a 2 by 4 box.
        Vec2 p[4] = {apply(r.origin), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (auto& q : p) {
            minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // The transform that applies `first`, then `second`.
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& second) {
        const AffineTransform& t1 = first;
        const AffineTransform& t2 = second;
        // Order counts: translating by (10, 0) and then scaling by 2 gives tx = 10 * 2 = 20, while
        // scaling first leaves tx at 10.
        return {t1.a * t2.a + t1.b * t2.c,   t1.a * t2.b + t1.b * t2.d,
                t1.c * t2.a + t1.d * t2.c,   t1.c * t2.b + t1.d * t2.d,
                t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A zero determinant flattens the plane to a line or a point, which cannot be undone. The
        // identity returned then looks like any other result, so a caller that cares must check
        // beforehand.
        if (det == 0) return identity();
        float inv = 1.0f / det;
        // The offset is the old one taken back through the inverted linear part and negated. For
        // scale 2 with tx = 10, det is 4, a becomes 0.5 and tx becomes -20 / 4 = -5: x = 3 maps to
        // 16 and back to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B White{255, 255, 255};
inline constexpr Color3B Black{0, 0, 0};
}  // namespace colors

// GL blend factors by their GL enum values, so this header needs no GL include.
namespace gl {
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_COLOR = 0x0300;
inline constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr uint32_t DST_ALPHA = 0x0304;
inline constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr uint32_t DST_COLOR = 0x0306;
inline constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace gl

struct BlendFunc {
    uint32_t src = gl::ONE;
    uint32_t dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    // For colours already multiplied by their alpha. Half-transparent white is stored as 0.5 and
    // must be added as it is; SRC_ALPHA would multiply it again, to 0.25, and darken it.
    static constexpr BlendFunc premultiplied() { return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc straight() { return {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}; }
    // The destination keeps its full weight, so overlapping sprites add up and brighten.
    static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
};

inline constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }

}  // namespace engine
