/*
 * Turns a design name into a full table of emitter values. A table of neutral defaults is built
 * first, then the branch for the name lays its own values over it through a helper that refuses
 * keys the defaults do not have. The result therefore carries the same set of keys for every
 * design, and a caller can check its own overrides against it. No state is kept between calls, so
 * changing one returned table leaves the next one untouched.
 */
#include "particles/Presets.h"

#include <stdexcept>

namespace assetgen::particles {

namespace {

// GL blend factors as the format stores them.
constexpr double kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;

// Lists each key the plist needs with a neutral value: a steady upward stream of white particles
// of constant size that fade to nothing. It also serves as the list of permitted keys, so a new
// key has to be added here before a design or a manifest can set it. Designs state only what
// differs. Changing a value here therefore changes every design that does not set that key, for
// example the final alpha of 0, which only the bubbles and the celebration replace.
Emitter defaults() {
    Emitter e;
    // A duration of -1 means emission without end, which the bubbles, oxygen, spray and sparkles
    // keep; the bursts set a short time instead. Emitter type 0 is the kind driven by speed and
    // gravity, so the radius and rotatePerSecond keys are present only to complete the format.
    // Colours run from 0 to 1 and angles are in degrees. The default blend pair suits colours
    // already multiplied by alpha, while kSrcAlpha with kOne adds light, as the muzzle flash, tap
    // splash and sparkles do.
    e.values = {
        {"maxParticles", 50}, {"duration", -1}, {"emitterType", 0},
        {"particleLifespan", 1}, {"particleLifespanVariance", 0},
        {"angle", 90}, {"angleVariance", 0}, {"speed", 100}, {"speedVariance", 0},
        {"gravityx", 0}, {"gravityy", 0},
        {"radialAcceleration", 0}, {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0},
        {"sourcePositionx", 0}, {"sourcePositiony", 0},
        {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0},
        {"startParticleSize", 32}, {"startParticleSizeVariance", 0},
        {"finishParticleSize", 32}, {"finishParticleSizeVariance", 0},
        {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1}, {"startColorAlpha", 1},
        {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0}, {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1}, {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0},
        {"rotationStart", 0}, {"rotationStartVariance", 0},
        {"rotationEnd", 0}, {"rotationEndVariance", 0},
        {"maxRadius", 100}, {"maxRadiusVariance", 0}, {"minRadius", 0}, {"minRadiusVariance", 0},
        {"rotatePerSecond", 0}, {"rotatePerSecondVariance", 0},
        {"blendFuncSource", kOne}, {"blendFuncDestination", kOneMinusSrcAlpha},
    };
    return e;
}

// Overwrites the listed keys in e and leaves the rest as they were. If a key appears twice in the
// list, the later value wins. Entries are applied in order, so those before a bad key are already
// written when it throws; preset() then never returns that half-filled table.
void set(Emitter& e, std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [k, v] : values) {
        // Assigning through operator[] would quietly add a misspelt key and leave the real one at
        // its default. The check turns this into a logic_error, since the lists are written in
        // this code, whereas a bad key from the manifest raises a runtime_error in the recipe.
        if (!e.values.count(k)) throw std::logic_error(std::string("unknown particle key ") + k);
        e.values[k] = v;
    }
}

}  // namespace

// Each name has one branch with one list of overrides, and the comparison is exact, including
// case. A variance is a spread on both sides of its base value, so an angle variance of 180 sends
// particles in all directions and makes the base angle irrelevant. That is why the explosion, tap
// splash and sparkles do not set an angle.
Emitter preset(const std::string& name) {
    // The rate rule below means that maxParticles is not the number seen in a burst. The
    // celebration emits 600 / 1.6 = 375 stars a second for 0.2 seconds, about 75 in all, and the
    // explosion 400 / 0.6 for 0.08 seconds, about 53. Doubling a burst's lifespan alone would
    // halve its particles, so change maxParticles along with it. For the endless designs
    // maxParticles is roughly the number alive at once: the bubbles appear at 24 / 4 = 6 a second.
    Emitter e = defaults();
    // Emission rate is maxParticles / particleLifespan; a burst emits for `duration` seconds.
    if (name == "bubbles") {
        // The start screen's bubbles: emitted below the bottom edge across the whole width, they
        // rise slowly over the lower screen, swaying, and fade out on the way up.
        set(e, {{"maxParticles", 24}, {"particleLifespan", 4}, {"particleLifespanVariance", 1},
                {"angle", 90}, {"angleVariance", 8}, {"speed", 170}, {"speedVariance", 50},
                {"gravityy", 15}, {"tangentialAccelVariance", 20},
                {"sourcePositionVariancex", 384}, {"sourcePositionVariancey", 20},
                {"startParticleSize", 64}, {"startParticleSizeVariance", 24},
                {"finishParticleSize", 52}, {"finishParticleSizeVariance", 16},
                {"startColorAlpha", 1}, {"startColorVarianceRed", 0.05},
                {"startColorVarianceGreen", 0.05}, {"startColorVarianceBlue", 0.05},
                {"finishColorAlpha", 0.2}, {"rotationStartVariance", 30}, {"rotationEndVariance", 30}});
    } else if (name == "celebrate") {
        // The phase-complete burst: stars of every colour shooting up and tumbling down.
        set(e, {{"maxParticles", 600}, {"duration", 0.2}, {"particleLifespan", 1.6},
                {"particleLifespanVariance", 0.5}, {"angle", 90}, {"angleVariance", 180},
                {"speed", 420}, {"speedVariance", 160}, {"gravityy", -450},
                {"tangentialAccelVariance", 60}, {"startParticleSize", 52},
                {"startParticleSizeVariance", 20}, {"finishParticleSize", 22},
                {"finishParticleSizeVariance", 10}, {"startColorRed", 0.95},
                {"startColorGreen", 0.75}, {"startColorBlue", 0.55},
                {"startColorVarianceRed", 0.2}, {"startColorVarianceGreen", 0.3},
                {"startColorVarianceBlue", 0.45}, {"finishColorRed", 1},
                {"finishColorGreen", 0.9}, {"finishColorBlue", 0.7}, {"finishColorAlpha", 0.2},
                {"rotationStartVariance", 180}, {"rotationEnd", 360}, {"rotationEndVariance", 180}});
    } else if (name == "hearts") {
        // Dressing the baby: a puff of pastel hearts and love around the baby.
        set(e, {{"maxParticles", 300}, {"duration", 0.3}, {"particleLifespan", 1.3},
                {"particleLifespanVariance", 0.3}, {"angle", 90}, {"angleVariance", 180},
                {"speed", 160}, {"speedVariance", 70}, {"gravityy", 60},
                {"sourcePositionVariancex", 130}, {"sourcePositionVariancey", 170},
                {"startParticleSize", 46}, {"startParticleSizeVariance", 16},
                {"finishParticleSize", 20}, {"finishParticleSizeVariance", 8},
                {"startColorRed", 0.97}, {"startColorGreen", 0.6}, {"startColorBlue", 0.75},
                {"startColorVarianceRed", 0.03}, {"startColorVarianceGreen", 0.2},
                {"startColorVarianceBlue", 0.2}, {"finishColorRed", 1}, {"finishColorGreen", 0.85},
                {"finishColorBlue", 0.9}, {"rotationStartVariance", 25}, {"rotationEndVariance", 40}});
    } else if (name == "explosion") {
        // A popped balloon or jelly: a quick ring of warm puffs.
        set(e, {{"maxParticles", 400}, {"duration", 0.08}, {"particleLifespan", 0.6},
                {"particleLifespanVariance", 0.2}, {"angleVariance", 180}, {"speed", 260},
                {"speedVariance", 120}, {"radialAcceleration", -220},
                {"startParticleSize", 70}, {"startParticleSizeVariance", 24},
                {"finishParticleSize", 24}, {"finishParticleSizeVariance", 10},
                {"startColorRed", 1}, {"startColorGreen", 0.78}, {"startColorBlue", 0.35},
                {"startColorVarianceGreen", 0.15}, {"startColorVarianceBlue", 0.15},
                {"finishColorRed", 0.97}, {"finishColorGreen", 0.45}, {"finishColorBlue", 0.55},
                {"rotationStartVariance", 180}, {"rotationEnd", 90}, {"rotationEndVariance", 90}});
    } else if (name == "muzzle") {
        // The flash as a ball leaves the launcher: icy sparks shooting forward.
        set(e, {{"maxParticles", 200}, {"duration", 0.06}, {"particleLifespan", 0.3},
                {"particleLifespanVariance", 0.1}, {"angle", 90}, {"angleVariance", 28},
                {"speed", 320}, {"speedVariance", 110}, {"startParticleSize", 44},
                {"startParticleSizeVariance", 12}, {"finishParticleSize", 6},
                {"startColorRed", 0.65}, {"startColorGreen", 0.88}, {"startColorBlue", 1},
                {"startColorVarianceRed", 0.1}, {"finishColorRed", 1}, {"finishColorGreen", 1},
                {"finishColorBlue", 1}, {"rotationStartVariance", 45},
                {"blendFuncSource", kSrcAlpha}, {"blendFuncDestination", kOne}});
    } else if (name == "tap_splash") {
        // A tapped number box: a small splash of bright drops.
        set(e, {{"maxParticles", 200}, {"duration", 0.06}, {"particleLifespan", 0.45},
                {"particleLifespanVariance", 0.12}, {"angleVariance", 180}, {"speed", 230},
                {"speedVariance", 60}, {"gravityy", -300}, {"radialAcceleration", -100},
                {"startParticleSize", 32}, {"startParticleSizeVariance", 10},
                {"finishParticleSize", 8}, {"startColorRed", 1}, {"startColorGreen", 0.88},
                {"startColorBlue", 0.54}, {"startColorVarianceGreen", 0.1},
                {"startColorVarianceBlue", 0.3}, {"finishColorRed", 1}, {"finishColorGreen", 1},
                {"finishColorBlue", 1}, {"blendFuncSource", kSrcAlpha}, {"blendFuncDestination", kOne}});
    } else if (name == "oxygen") {
        // Oxygen flowing up from the mask's tube: soft pale-blue puffs that widen and fade.
        set(e, {{"maxParticles", 60}, {"particleLifespan", 1.2}, {"particleLifespanVariance", 0.3},
                {"angle", 90}, {"angleVariance", 14}, {"speed", 60}, {"speedVariance", 20},
                {"gravityy", 30}, {"sourcePositionVariancex", 10}, {"sourcePositionVariancey", 4},
                {"startParticleSize", 26}, {"startParticleSizeVariance", 8},
                {"finishParticleSize", 56}, {"finishParticleSizeVariance", 12},
                {"startColorRed", 0.72}, {"startColorGreen", 0.88}, {"startColorBlue", 0.98},
                {"startColorAlpha", 0.7}, {"finishColorRed", 0.9}, {"finishColorGreen", 0.97},
                {"finishColorBlue", 1}, {"rotationStartVariance", 90}, {"rotationEndVariance", 90}});
    } else if (name == "spray") {
        // The spray bottle's mist: a widening cone from the nozzle up and to the right, where the
        // spray lands (the probe sits up and right of the finger).
        set(e, {{"maxParticles", 100}, {"particleLifespan", 0.6}, {"particleLifespanVariance", 0.15},
                {"angle", 42}, {"angleVariance", 14}, {"speed", 120}, {"speedVariance", 40},
                {"gravityy", -30}, {"radialAcceleration", -40}, {"sourcePositionVariancey", 3},
                {"startParticleSize", 40}, {"startParticleSizeVariance", 14},
                {"finishParticleSize", 120}, {"finishParticleSizeVariance", 30},
                {"startColorRed", 0.9}, {"startColorGreen", 0.96}, {"startColorBlue", 1},
                {"startColorAlpha", 0.6}, {"finishColorRed", 0.85}, {"finishColorGreen", 0.93},
                {"finishColorBlue", 1}, {"rotationStartVariance", 180}, {"rotationEndVariance", 180}});
    } else if (name == "sparkles") {
        // Twinkles drifting over the whole background, all the time.
        set(e, {{"maxParticles", 50}, {"particleLifespan", 2.5}, {"particleLifespanVariance", 1},
                {"angleVariance", 180}, {"speed", 12}, {"speedVariance", 8},
                {"sourcePositionVariancex", 384}, {"sourcePositionVariancey", 512},
                {"startParticleSize", 40}, {"startParticleSizeVariance", 20},
                {"finishParticleSize", 10}, {"finishParticleSizeVariance", 6},
                {"startColorRed", 1}, {"startColorGreen", 0.95}, {"startColorBlue", 0.75},
                {"startColorAlpha", 0.9}, {"startColorVarianceBlue", 0.25},
                {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1},
                {"rotationEnd", 180}, {"rotationEndVariance", 90},
                {"blendFuncSource", kSrcAlpha}, {"blendFuncDestination", kOne}});
    } else {
        // There is no fallback design: an unknown or empty name stops here, with the name in the
        // message, so a typing error in the manifest does not produce a plain default stream.
        throw std::runtime_error("unknown particle design \"" + name + "\"");
    }
    // The table goes back by value, so the particle recipe can apply its "set" entries directly to
    // its own copy.
    return e;
}

}  // namespace assetgen::particles
