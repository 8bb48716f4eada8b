#include "engine/actions/ActionGrid3D.h"

#include <cmath>


namespace engine {
namespace {

constexpr float kRipplePhasePerPoint = 0.06f;
constexpr float kRippleBend = 0.25f;
// The page rolls over a cylinder of this share of the page's diagonal.
constexpr float kPageCurlShare = 0.08f;

Vec2 xy(const Vec3& v) { return Vec2(v.x, v.y); }

}  // namespace

// --- Shaky3D ---

void Shaky3D::apply(float) {
    moveVertices([&](int, int, const Vec3& v) { return v + jitter(float(range_), inDepth_); });
}

// --- Waves3D ---

void Waves3D::apply(float t) {
    moveVertices([&](int, int, Vec3 v) {
        v.z += gridWave(t, count_, (v.x + v.y) * kWavePhasePerPoint) * amplitude_;
        return v;
    });
}

// --- FlipX3D / FlipY3D ---

FlipX3D* FlipX3D::create(float duration) { return createInit<FlipX3D>(duration); }

bool FlipX3D::init(float duration) { return GridAction::init(duration, GridSize{1, 1}); }

FlipX3D* FlipX3D::clone() const { return create(duration_); }

void FlipX3D::apply(float t) {
    // Past the edge-on moment the other face shows, the same picture the right way round.
    float degrees = 180 * t;
    if (t > 0.5f) degrees -= 180;
    turnSheet(sheet(), degrees, axis(), 1);
}

FlipY3D* FlipY3D::create(float duration) { return createInit<FlipY3D>(duration); }

FlipY3D* FlipY3D::clone() const { return create(duration_); }

void turnSheet(Grid3D& sheet, float degrees, Vec2 axis, float scale) {
    const float length = axis.length();
    if (length == 0) return;
    const Vec2 k = axis / length;
    const Rect& area = sheet.getArea();
    const Vec2 c(area.getMidX(), area.getMidY());
    const float cs = std::cos(degToRad(degrees)), sn = std::sin(degToRad(degrees));
    const GridSize s = sheet.getGridSize();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.cols; ++i) {
            // Rodrigues' rotation of a point of the plane about an axis in the plane.
            const Vec2 v = xy(sheet.getOriginalVertex(i, j)) - c;
            const float along = k.dot(v);
            const Vec3 turned(v.x * cs + k.x * along * (1 - cs), v.y * cs + k.y * along * (1 - cs),
                              (k.x * v.y - k.y * v.x) * sn);
            sheet.setVertex(i, j, Vec3(c.x, c.y, 0) + turned * scale);
        }
    }
}

// --- Ripple3D ---

Ripple3D* Ripple3D::create(float duration, GridSize gridSize, const Vec2& position, float radius, int waves,
                           float amplitude) {
    return createInit<Ripple3D>(duration, gridSize, position, radius, waves, amplitude);
}

bool Ripple3D::init(float duration, GridSize gridSize, const Vec2& position, float radius, int waves,
                    float amplitude) {
    position_ = position;
    radius_ = std::fabs(radius);
    waves_ = waves;
    amplitude_ = amplitude;
    return GridAction::init(duration, gridSize);
}

Ripple3D* Ripple3D::clone() const { return create(duration_, gridSize_, position_, radius_, waves_, amplitude_); }

void Ripple3D::apply(float t) {
    moveVertices([&](int, int, Vec3 v) {
        const float r = xy(v).distance(position_);
        if (r < radius_) {
            const float fade = (1 - r / radius_) * (1 - r / radius_);
            // Rings run outwards: the phase falls with the distance.
            const float lift = gridWave(t, waves_, -r * kRipplePhasePerPoint) * amplitude_ * fade;
            v.z += lift;
            // Seen from above, a ripple bends what lies under it: the rings push the picture
            // outwards and back as well.
            if (r > 0) {
                v.x += (v.x - position_.x) / r * lift * kRippleBend;
                v.y += (v.y - position_.y) / r * lift * kRippleBend;
            }
        }
        return v;
    });
}

// --- Liquid ---

void Liquid::apply(float t) {
    const GridSize s = getGridSize();
    moveVertices([&](int i, int j, Vec3 v) {
        if (i == 0 || j == 0 || i == s.cols || j == s.rows) return v;
        const Vec3 o = v;
        v.x += gridWave(t, count_, o.x * kWavePhasePerPoint) * amplitude_;
        v.y += gridWave(t, count_, o.y * kWavePhasePerPoint) * amplitude_;
        return v;
    });
}

// --- Waves ---

Waves* Waves::create(float duration, GridSize gridSize, int waves, float amplitude, bool horizontal, bool vertical) {
    return createInit<Waves>(duration, gridSize, waves, amplitude, horizontal, vertical);
}

bool Waves::init(float duration, GridSize gridSize, int waves, float amplitude, bool horizontal, bool vertical) {
    waves_ = waves;
    amplitude_ = amplitude;
    horizontal_ = horizontal;
    vertical_ = vertical;
    return GridAction::init(duration, gridSize);
}

Waves* Waves::clone() const { return create(duration_, gridSize_, waves_, amplitude_, horizontal_, vertical_); }

void Waves::apply(float t) {
    moveVertices([&](int, int, Vec3 v) {
        const Vec3 o = v;
        if (vertical_) v.x += gridWave(t, waves_, o.y * kWavePhasePerPoint) * amplitude_;
        if (horizontal_) v.y += gridWave(t, waves_, o.x * kWavePhasePerPoint) * amplitude_;
        return v;
    });
}

// --- Twirl ---

Twirl* Twirl::create(float duration, GridSize gridSize, const Vec2& position, int twirls, float amplitude) {
    return createInit<Twirl>(duration, gridSize, position, twirls, amplitude);
}

bool Twirl::init(float duration, GridSize gridSize, const Vec2& position, int twirls, float amplitude) {
    position_ = position;
    twirls_ = twirls;
    amplitude_ = amplitude;
    return GridAction::init(duration, gridSize);
}

Twirl* Twirl::clone() const { return create(duration_, gridSize_, position_, twirls_, amplitude_); }

void Twirl::apply(float t) {
    // The turn fades out towards the corner farthest from the centre.
    const Rect& a = area();
    const float reach = std::max({position_.distance(Vec2(a.getMinX(), a.getMinY())),
                                  position_.distance(Vec2(a.getMaxX(), a.getMinY())),
                                  position_.distance(Vec2(a.getMinX(), a.getMaxY())),
                                  position_.distance(Vec2(a.getMaxX(), a.getMaxY()))});
    if (reach <= 0) return;
    const float swing = amplitude_ * std::sin(kPi * float(twirls_) * t);
    moveVertices([&](int, int, Vec3 v) {
        const Vec2 d = xy(v) - position_;
        const float angle = swing * std::max(0.0f, 1 - d.length() / reach);
        const float cs = std::cos(angle), sn = std::sin(angle);
        // Positive angles turn clockwise on screen, as node rotations do.
        return Vec3(position_.x + d.x * cs + d.y * sn, position_.y - d.x * sn + d.y * cs, v.z);
    });
}

// --- Lens3D ---

Lens3D* Lens3D::create(float duration, GridSize gridSize, const Vec2& position, float radius) {
    return createInit<Lens3D>(duration, gridSize, position, radius);
}

bool Lens3D::init(float duration, GridSize gridSize, const Vec2& position, float radius) {
    position_ = position;
    radius_ = std::fabs(radius);
    return GridAction::init(duration, gridSize);
}

Lens3D* Lens3D::clone() const {
    Lens3D* copy = create(duration_, gridSize_, position_, radius_);
    if (copy) copy->setLensEffect(effect_);
    return copy;
}

void Lens3D::apply(float) {
    if (radius_ <= 0) return;
    // Inside the lens a point at distance r shows up at radius·(r/radius)^p, p < 1: the middle
    // spreads out (enlarged) and the rim meets the picture around it.
    const float power = 1 - effect_ * 0.5f;
    moveVertices([&](int, int, Vec3 v) {
        const Vec2 d = xy(v) - position_;
        const float r = d.length();
        if (r > 0 && r < radius_) {
            const float spread = radius_ * std::pow(r / radius_, power) / r;
            v.x = position_.x + d.x * spread;
            v.y = position_.y + d.y * spread;
        }
        return v;
    });
}

// --- PageTurn3D ---

void PageTurn3D::apply(float t) {
    const Rect& a = area();
    const Vec2 corner(a.getMaxX(), a.getMinY());
    const Vec2 toward(-a.size.width, a.size.height);  // across the page, to the top-left corner
    const float diagonal = toward.length();
    if (diagonal <= 0) return;
    const Vec2 dir = toward / diagonal;
    const float r = diagonal * kPageCurlShare;
    // The fold line sweeps from the corner until the whole page has rolled over and away.
    const float fold = t * (diagonal + kPi * r);
    moveVertices([&](int, int, Vec3 v) {
        const float u = dir.dot(xy(v) - corner);
        const float behind = fold - u;  // how far the point lies on the lifted side of the fold
        if (behind <= 0) return v;
        float along = 0, z = 0;
        if (behind < kPi * r) {  // on the roll
            along = fold - r * std::sin(behind / r);
            z = r * (1 - std::cos(behind / r));
        } else {  // past it: lying face down over the page, moving on with the fold
            along = fold + (behind - kPi * r);
            z = 2 * r;
        }
        const Vec2 p = xy(v) + dir * (along - u);
        return Vec3(p.x, p.y, z);
    });
}

}  // namespace engine
