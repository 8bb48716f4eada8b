/*
 * Emits, moves and draws textured quads from a configuration filled by a plist dictionary or by
 * setters. Each update emits new particles, ages and moves the live ones, packs the survivors to
 * the front of particles_ and may then take the node out of its parent. draw turns the same vector
 * into four vertices per particle. A particle stores its emission origin apart from its
 * displacement, and the position type decides which transform brings that origin back into the
 * node's space. sourcePosition_ is read at emission and again on each move, so changing it also
 * affects live particles.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/particles/ParticleFiles.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// 64 MiB. It bounds the unpacked image, since a small stream can inflate to a very large one.
constexpr size_t kMaxImageBytes = 64u << 20;

// gzip or zlib streams are inflated; anything else is passed through as it is.
bool inflateImageData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    // A gzip stream starts with 1f 8b. A zlib header has 8 in the low four bits of its first byte,
    // and its two bytes, read as one big-endian number, divide by 31: 78 9c is 30876, or 31 * 996.
    // A plain PNG starts with 89, whose low four bits are 9, so it passes through.
    bool gzip = in.size() >= 2 && in[0] == 0x1f && in[1] == 0x8b;
    bool zlib = in.size() >= 2 && (in[0] & 0x0f) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
    if (!gzip && !zlib) {
        out = in;
        return true;
    }
    z_stream zs{};
    // 15 is the largest window, and adding 32 makes zlib tell gzip from zlib by the header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    out.clear();
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > kMaxImageBytes) break;
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // truncated
    }
    inflateEnd(&zs);
    // A break at the cap or on truncated input leaves rc at Z_OK and so counts as a failure. A
    // stream that ends in the very chunk that passes the cap still returns true, which is why
    // loadTexture checks the size again.
    return rc == Z_STREAM_END;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool finite(float v) { return std::isfinite(v); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    // A file that cannot be used (said in the log and the trace) gives a system that emits nothing.
    delete system;
    // With no capacity and an emission rate left at 0, update never emits.
    return createWithTotalParticles(0);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    auto* system = new ParticleSystem();
    return autoreleasedIfInitialised(system, system->initWithTotalParticles(count));
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithTotalParticles(unsigned count) {
    if (!Node::init()) return false;
    // A count above the limit is cut without a message. The emission rate is not set here, so a
    // system made by count alone stays idle until setEmissionRate is called.
    config_.maxParticles = std::min(count, kMaxParticlesLimit);
    particles_.reserve(config_.maxParticles);
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const ParticleFile* file = readParticleFile(plistFile);  // logs its own failure
    return file && initFromDictionary(file->root, plistFile, file->dir, embeddedTextureKey(plistFile));
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& name, const std::string& dir) {
    return initFromDictionary(d, name, dir, std::string());
}

bool ParticleSystem::initFromDictionary(const PlistValue& d, const std::string& name, const std::string& dir,
                                        const std::string& embeddedKey) {
    auto num = [&](const char* key, float fallback = 0) { return d[key].asFloat(fallback); };
    auto color = [&](const char* prefix) {
        std::string p(prefix);
        return Color4F{num((p + "Red").c_str()), num((p + "Green").c_str()), num((p + "Blue").c_str()),
                       num((p + "Alpha").c_str())};
    };

    // The fallback of -1 makes a missing count fail the test below, and !(x >= 0) rejects NaN too.
    // The count is cut to the limit while still a double, because converting a double outside the
    // range of unsigned is undefined.
    double maxParticles = d["maxParticles"].asDouble(-1);
    if (!(maxParticles >= 0) || !d.find("particleLifespan")) {
        log("particle %s: malformed (no maxParticles or particleLifespan)", name.c_str());
        trace::missing(name);
        return false;
    }
    if (!initWithTotalParticles(unsigned(std::min<double>(maxParticles, kMaxParticlesLimit)))) return false;

    ParticleConfig& c = config_;
    // Only 1 selects Radius; a missing or different value means Gravity.
    c.mode = d["emitterType"].asInt(0) == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    c.life = num("particleLifespan");
    c.lifeVar = num("particleLifespanVariance");
    c.angle = num("angle");
    c.angleVar = num("angleVariance");
    c.duration = num("duration", -1);
    c.startSize = num("startParticleSize");
    c.startSizeVar = num("startParticleSizeVariance");
    c.endSize = num("finishParticleSize", -1);
    c.endSizeVar = num("finishParticleSizeVariance");
    c.startColor = color("startColor");
    c.startColorVar = color("startColorVariance");
    c.endColor = color("finishColor");
    c.endColorVar = color("finishColorVariance");
    c.startSpin = num("rotationStart");
    c.startSpinVar = num("rotationStartVariance");
    c.endSpin = num("rotationEnd");
    c.endSpinVar = num("rotationEndVariance");
    c.posVar = Vec2(num("sourcePositionVariancex"), num("sourcePositionVariancey"));
    c.blend.src = uint32_t(d["blendFuncSource"].asInt(int(gl::ONE)));
    c.blend.dst = uint32_t(d["blendFuncDestination"].asInt(int(gl::ONE_MINUS_SRC_ALPHA)));
    c.gravity = Vec2(num("gravityx"), num("gravityy"));
    c.speed = num("speed");
    c.speedVar = num("speedVariance");
    c.radialAccel = num("radialAcceleration");
    // Two spellings of this key are accepted and the shorter wins when both are present. The
    // tangential variance below works the same way.
    c.radialAccelVar = d.find("radialAccelVariance") ? num("radialAccelVariance") : num("radialAccelerationVariance");
    c.tangentialAccel = num("tangentialAcceleration");
    c.tangentialAccelVar =
        d.find("tangentialAccelVariance") ? num("tangentialAccelVariance") : num("tangentialAccelerationVariance");
    c.rotationIsDir = d["rotationIsDir"].asBool(false);
    c.startRadius = num("maxRadius");
    c.startRadiusVar = num("maxRadiusVariance");
    c.endRadius = d.find("minRadius") ? num("minRadius") : -1;
    c.endRadiusVar = num("minRadiusVariance");
    c.rotatePerSecond = num("rotatePerSecond");
    c.rotatePerSecondVar = num("rotatePerSecondVariance");
    int positionType = d["positionType"].asInt(0);
    positionType_ = positionType == 1 ? PositionType::Relative
                  : positionType == 2 ? PositionType::Grouped
                                      : PositionType::Free;
    // The file's source position moves the node itself and leaves sourcePosition_ alone, so a
    // later setPosition replaces it.
    setPosition(Vec2(num("sourcePositionx"), num("sourcePositiony")));
    // This rate keeps the system about full: 100 particles living 2 seconds give 50 a second. It
    // is worked out once, so a later setLife or setTotalParticles does not change it.
    emissionRate_ = c.life > 0 ? float(c.maxParticles) / c.life : float(c.maxParticles);
    texture_ = loadTexture(d, name, dir, embeddedKey);
    return texture_.get() != nullptr;
}

RefPtr<Texture2D> ParticleSystem::loadTexture(const PlistValue& d, const std::string& name, const std::string& dir,
                                              const std::string& embeddedKey) {
    // A file beside the plist (or in the assets), else the embedded image.
    std::string textureName = d["textureFileName"].asString();
    const PlistValue& embedded = d["textureImageData"];
    const std::string found = FileUtils::instance().findBeside(dir, textureName);
    // A file that is found ends the search even if it cannot be decoded: the embedded picture is
    // not tried, and the null texture makes initialisation fail.
    if (!found.empty()) return RefPtr<Texture2D>(TextureCache::instance().addImage(found));  // logs an undecodable file
    TextureCache& cache = TextureCache::instance();
    if (!embeddedKey.empty()) {
        // readParticleFile removes this key when the file's bytes change, so a hit belongs to the
        // dictionary at hand.
        if (Texture2D* decoded = cache.textureForKey(embeddedKey)) return RefPtr<Texture2D>(decoded);
    }
    std::vector<uint8_t> packed;
    if (embedded.type() == PlistValue::Type::Data) {
        packed = embedded.data();
    } else if (embedded.isString()) {
        std::string text = embedded.asString();
        // Text that is not base64 leaves packed empty and ends in the same report as a missing
        // picture.
        if (auto bytes = decodeBase64(text.data(), text.size())) packed = std::move(*bytes);
    }
    if (packed.empty()) {
        log("particle %s: texture '%s' not found", name.c_str(), textureName.c_str());
        trace::missing(textureName.empty() ? name : textureName);
        return nullptr;
    }
    std::vector<uint8_t> png;
    Image image;
    if (!inflateImageData(packed, png) || png.size() > kMaxImageBytes ||
        !image.loadMemory(png.data(), png.size(), name + " (textureImageData)")) {
        if (png.empty()) log("particle %s: textureImageData cannot be unpacked", name.c_str());
        trace::missing(name);
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    // The RefPtr holds its own reference, so the one that came with new is given up here.
    texture->release();
    if (!texture->initWithImage(std::move(image))) {
        log("particle %s: the embedded texture cannot be uploaded", name.c_str());
        return nullptr;
    }
    // After a lost GL context the image is decoded again from the embedded bytes.
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(png));
    // The closure keeps the encoded bytes in memory as long as the texture keeps its restorer. It
    // gets the texture as an argument and must not capture a RefPtr to it, or the two would keep
    // each other alive.
    texture->setRestorer([bytes, name](Texture2D& t) {
        Image again;
        if (again.loadMemory(bytes->data(), bytes->size(), name + " (textureImageData)")) t.update(std::move(again));
    });
    if (!embeddedKey.empty()) cache.addTexture(embeddedKey, texture.get());
    return texture;
}

void ParticleSystem::setTotalParticles(unsigned count) {
    config_.maxParticles = std::min(count, kMaxParticlesLimit);
    // The cut falls on the newest particles, because addParticle appends and update keeps the
    // order.
    if (particles_.size() > config_.maxParticles) particles_.resize(config_.maxParticles);
    particles_.reserve(config_.maxParticles);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Live particles go on ageing, since update tests active_ only around its emission part.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

Vec2 ParticleSystem::emissionOrigin() const {
    switch (positionType_) {
    case PositionType::Free: return nodeToWorldTransform().apply(Vec2(0, 0));
    case PositionType::Relative: return nodeToParentTransform().apply(Vec2(0, 0));
    default: return Vec2();
    }
}

// Each varied property is base + variance * r with r from -1 to 1, so a life of 2 with variance
// 0.5 lands between 1.5 and 2.5. What changes over a lifetime is stored as a start value and a
// rate per second. Capacity is not checked here; update does that before each call.
void ParticleSystem::addParticle(const Vec2& origin) {
    using random::minusOneToOne;
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * minusOneToOne());
    p.pos = Vec2(sourcePosition_.x + c.posVar.x * minusOneToOne(), sourcePosition_.y + c.posVar.y * minusOneToOne());

    auto vary = [&](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * minusOneToOne()), clamp01(base.g + var.g * minusOneToOne()),
                       clamp01(base.b + var.b * minusOneToOne()), clamp01(base.a + var.a * minusOneToOne())};
    };
    Color4F start = vary(c.startColor, c.startColorVar);
    Color4F end = vary(c.endColor, c.endColorVar);
    p.color = start;
    // A size going from 10 to 30 over 2 seconds has inv 0.5 and a rate of 10 a second. A particle
    // with no lifetime gets rates of 0 instead of a division by zero, and update drops it in the
    // same call.
    float inv = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.deltaColor = Color4F{(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                           (end.a - start.a) * inv};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * minusOneToOne());
    p.size = startSize;
    // -1 is a marker, not a size, so it is compared exactly; the end size variance is then
    // ignored.
    if (c.endSize == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * minusOneToOne());
        p.deltaSize = (endSize - startSize) * inv;
    }
    float startSpin = c.startSpin + c.startSpinVar * minusOneToOne();
    float endSpin = c.endSpin + c.endSpinVar * minusOneToOne();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    p.origin = origin;

    float angle = degToRad(c.angle + c.angleVar * minusOneToOne());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVar * minusOneToOne();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * minusOneToOne();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * minusOneToOne();
        if (c.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.dir.y, p.dir.x));
    } else {
        float startRadius = c.startRadius + c.startRadiusVar * minusOneToOne();
        p.radius = startRadius;
        if (c.endRadius == -1) {
            p.deltaRadius = 0;
        } else {
            float endRadius = c.endRadius + c.endRadiusVar * minusOneToOne();
            p.deltaRadius = (endRadius - startRadius) * inv;
        }
        p.angle = angle;
        // Despite its name the field holds radians per second, because update adds it straight to
        // angle, which is in radians.
        p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVar * minusOneToOne());
        // The signs put the particle opposite its angle: angle 0 and radius 10 give a point 10 to
        // the left of the source. This overwrites the varied position set above. update uses the
        // same formula, and the two must agree or particles would jump on their first move.
        p.pos = sourcePosition_ + Vec2(-std::cos(angle) * p.radius, -std::sin(angle) * p.radius);
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Negative, NaN and infinite steps are ignored, as they would spoil every timer and position
    // they reach.
    if (!(dt >= 0) || !finite(dt)) return;
    if (active_ && emissionRate_ > 0) {
        // Despite its name this is seconds per particle. At 50 a second it is 0.02, so a step of
        // 0.05 from an empty counter emits two particles and carries 0.01 over. The counter stops
        // growing while the system is full, so time spent full does not build up into a burst.
        float rate = 1.0f / emissionRate_;
        if (particles_.size() < config_.maxParticles) emitCounter_ += dt;
        if (particles_.size() < config_.maxParticles && emitCounter_ > rate) {
            // Every particle of this frame leaves from the same place.
            const Vec2 origin = emissionOrigin();
            while (particles_.size() < config_.maxParticles && emitCounter_ > rate) {
                addParticle(origin);
                emitCounter_ -= rate;
            }
        }
        elapsed_ += dt;
        if (config_.duration != -1 && config_.duration < elapsed_) stopSystem();
    }

    const ParticleConfig& c = config_;
    // Survivors slide down over the dead in one pass and keep their order, which is also the
    // drawing order. Particles emitted just above are aged by the whole step too.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (c.mode == ParticleConfig::Mode::Gravity) {
            Vec2 offset = p.pos - sourcePosition_;
            Vec2 radial;
            float len = offset.length();
            // A particle exactly at the source has no direction, so radial keeps its default value
            // instead of dividing by zero.
            if (len > 0) radial = offset / len;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes first and the position then uses the new velocity; swapping the two
            // lines would alter every path.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
            if (c.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.dir.y, p.dir.x));
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = sourcePosition_ + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
    // This comes last because it may remove the node from its parent.
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    if (active_ || !particles_.empty() || !autoRemove_ || removing_ || !getParent()) return;
    removing_ = true;
    // Kept alive until the end of the frame: this runs inside the system's own update.
    retain();
    autorelease();
    removeFromParent();
}

// This must agree with the placement in draw, which fetches the transform once for all particles.
// A Free particle emitted with the node at (100, 0) keeps that origin; once the node has moved to
// (110, 0), the origin maps to (-10, 0) and the particle stays put in the world.
Vec2 ParticleSystem::particlePosition(const Particle& p) const {
    switch (positionType_) {
    case PositionType::Free: return worldToNodeTransform().apply(p.origin) + p.pos;
    case PositionType::Relative: return parentToNodeTransform().apply(p.origin) + p.pos;
    default: return p.pos;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty() || !texture_) return;
    AffineTransform toNode = AffineTransform::identity();
    if (positionType_ == PositionType::Free) toNode = nodeToWorld.inverted();
    else if (positionType_ == PositionType::Relative) toNode = parentToNodeTransform();
    float opacity = opacity_ / 255.0f;
    quads_.clear();
    quads_.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        Vec2 centre = positionType_ == PositionType::Grouped ? p.pos : toNode.apply(p.origin) + p.pos;
        float half = p.size / 2;
        // rotation counts clockwise in degrees, while the formula below turns counterclockwise,
        // hence the minus.
        float a = -degToRad(p.rotation);
        float ca = std::cos(a), sa = std::sin(a);
        // Opacity scales alpha, and alpha then scales the colours: full red at alpha 0.5 gives 128
        // in both the red and the alpha byte.
        float alpha = clamp01(p.color.a) * opacity;
        uint8_t r = uint8_t(std::lround(clamp01(p.color.r) * alpha * 255));
        uint8_t g = uint8_t(std::lround(clamp01(p.color.g) * alpha * 255));
        uint8_t b = uint8_t(std::lround(clamp01(p.color.b) * alpha * 255));
        uint8_t al = uint8_t(std::lround(alpha * 255));
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            Vec2 local(centre.x + corners[k].x * ca - corners[k].y * sa,
                       centre.y + corners[k].x * sa + corners[k].y * ca);
            Vec2 w = nodeToWorld.apply(local);
            quads_.push_back(Vertex{w.x, w.y, r, g, b, al, uv[k].x, uv[k].y});
        }
    }
    // The textures hold premultiplied alpha and so do the vertex colours.
    BlendFunc blend = config_.blend;
    // SRC_ALPHA would multiply by alpha a second time and darken translucent parts. Only the local
    // copy changes, so getBlendFunc still returns the configured value.
    if (blend.src == gl::SRC_ALPHA) blend.src = gl::ONE;
    renderer.drawQuads(texture_.get(), blend, quads_.data(), particles_.size());
}

}  // namespace engine
