#pragma once
// Particle systems created, placed and attached in one call.

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "toolkit/KivNodeAccessors.h"

class KivParticle : public engine::ParticleSystem, public KivNodeAccessors<KivParticle> {
public:
    // A particle system from the .plist file at (x, y), added to the parent (z-order 0); null when
    // the file cannot be read (nothing is added then).
    static KivParticle* particleAdd(engine::Node* parent, const std::string& file, float x, float y);

    // Changing the effect of a running system is not supported: the call logs so and returns,
    // leaving the system as it was.
    void particleChange(const std::string& file);

    static constexpr char kChangeUnsupported[] = "KivParticle: particle change not implemented.";

private:
    KivParticle() = default;
};
