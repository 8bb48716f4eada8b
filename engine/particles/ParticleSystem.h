#pragma once
// A quad particle system read from the particle designers' plist format.
//
// Gravity mode: particles leave at an angle and speed and feel gravity, radial and tangential
// acceleration. Radius mode: particles circle the source, moving from a start to an end radius.
// Emission rate is maxParticles / particleLifespan unless set. Position types: Free (live
// particles stay where they were emitted in the world when the system moves), Relative (they
// stay in the parent's space), Grouped (they move with the system).

#include <string>
#include <vector>

#include "engine/particles/PlistReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    Mode mode = Mode::Gravity;
    unsigned maxParticles = 0;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float duration = -1;  // seconds; -1 forever
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Vec2 posVar;
    BlendFunc blend = BlendFunc::premultiplied();
    // Gravity mode
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    // Radius mode
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = -1, endRadiusVar = 0;  // -1: the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

class ParticleSystem : public Node {
public:
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    static constexpr unsigned kMaxParticlesLimit = 20000;

    // A file that is missing or malformed, or whose texture cannot be loaded, is said in one log
    // line and a "missing" trace event, and gives an empty system: it never emits a particle, so
    // the scene around it is still built.
    static ParticleSystem* create(const std::string& plistFile);
    // An empty system of the given capacity (configure it with the setters).
    static ParticleSystem* createWithTotalParticles(unsigned count);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const PlistValue& dict, const std::string& nameForLog, const std::string& dir);
    bool initWithTotalParticles(unsigned count);
    ~ParticleSystem() override;

    // Starts emitting again from the beginning, removing live particles.
    void resetSystem();
    // Emission stops; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    bool isFull() const { return particles_.size() >= config_.maxParticles; }
    // Removes itself from its parent once inactive with no live particle.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Where particles are emitted, in the system's space.
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }

    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return config_.maxParticles; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setDuration(float d) { config_.duration = d; }
    float getDuration() const { return config_.duration; }
    void setStartSize(float s) { config_.startSize = s; }
    float getStartSize() const { return config_.startSize; }
    void setStartSizeVar(float s) { config_.startSizeVar = s; }
    float getStartSizeVar() const { return config_.startSizeVar; }
    void setEndSize(float s) { config_.endSize = s; }
    float getEndSize() const { return config_.endSize; }
    void setEndSizeVar(float s) { config_.endSizeVar = s; }
    float getEndSizeVar() const { return config_.endSizeVar; }
    void setLife(float l) { config_.life = l; }
    float getLife() const { return config_.life; }
    void setLifeVar(float l) { config_.lifeVar = l; }
    float getLifeVar() const { return config_.lifeVar; }
    void setGravity(const Vec2& g) { config_.gravity = g; }
    const Vec2& getGravity() const { return config_.gravity; }
    void setSpeed(float s) { config_.speed = s; }
    float getSpeed() const { return config_.speed; }
    void setStartColor(const Color4F& c) { config_.startColor = c; }
    void setEndColor(const Color4F& c) { config_.endColor = c; }
    void setBlendFunc(const BlendFunc& f) { config_.blend = f; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }

    // Everything read from the file; adjustable before emission.
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    struct Particle {
        Vec2 pos;     // displacement from the emission origin, in the system's units
        Vec2 origin;  // the emission origin: world (Free) or parent (Relative) point
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a live particle is drawn, in the system's own space.
    Vec2 particlePosition(const Particle& p) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

private:
    // `embeddedKey`: where the texture cache keeps a picture embedded in the dictionary (empty:
    // decoded afresh, not kept).
    bool initFromDictionary(const PlistValue& dict, const std::string& nameForLog, const std::string& dir,
                            const std::string& embeddedKey);
    // The texture the dictionary names or embeds; null, with one log line, when there is none.
    static RefPtr<Texture2D> loadTexture(const PlistValue& dict, const std::string& nameForLog, const std::string& dir,
                                         const std::string& embeddedKey);
    // The emission origin a new particle records: world (Free) or parent (Relative) point.
    Vec2 emissionOrigin() const;
    void addParticle(const Vec2& origin);
    void finishIfDone();

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    std::vector<Vertex> quads_;
    PositionType positionType_ = PositionType::Free;
    Vec2 sourcePosition_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    bool removing_ = false;
};

}  // namespace engine
