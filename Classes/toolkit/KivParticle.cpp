/*
 * Loads a particle system from a file and, once that has worked, places it and attaches it to the
 * parent if one is given.
 */
#include "toolkit/KivParticle.h"

#include "engine/base/Log.h"

KivParticle* KivParticle::particleAdd(engine::Node* parent, const std::string& file, float x, float y) {
    auto* particle = new KivParticle();
    if (!engine::autoreleasedIfInitialised(particle, particle->initWithFile(file))) return nullptr;
    particle->setPosition(x, y);
    if (parent) parent->addChild(particle);
    return particle;
}

void KivParticle::particleChange(const std::string&) { engine::log("%s", kChangeUnsupported); }
