#include "minigames/ShooterPlay.h"

#include "engine/actions/ActionInterval.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivParticle.h"

using namespace engine;

namespace shooter {

namespace {
constexpr float kWobbleHalf = 0.15f;
constexpr float kWobbleSquash = 0.9f;
}  // namespace

void retire(Sprite* piece, SteppedMotion& motion) {
    piece->setVisible(false);
    motion.stop(piece);
    piece->stopAllActions();
    piece->setPosition(kOutOfWorld);
}

void explode(Node* layer, const Vec2& at) {
    KivParticle* burst = KivParticle::particleAdd(nullptr, "Explosion.plist", at.x, at.y);
    if (!burst) return;
    metrics::applyNaturalScale(burst);
    layer->addChild(burst, kExplosionZ);
}

Action* wobble(float sx, float sy) {
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(kWobbleHalf, sx, sy * kWobbleSquash), ScaleTo::create(kWobbleHalf, sx, sy)}));
}

}  // namespace shooter
