/*
 * Makes, moves and retires the sprites of the shooting games. A target gets its random picture,
 * column and duration in drift(), which starts a squash and a move in the caller's SteppedMotion,
 * so both advance only when the game steps it. After a hit, the game calls explode() and then
 * retire(), in that order, because the burst needs the position that retire() overwrites.
 */
#include "minigames/ShooterPlay.h"

#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivParticle.h"

using namespace engine;

namespace shooter {

namespace {
constexpr float kWobbleHalf = 0.15f;
constexpr float kWobbleSquash = 0.9f;
constexpr int kShortestDrift = 7;
constexpr int kDriftChoices = 6;  // 7 to 12 s
}  // namespace

void retire(Sprite* piece, SteppedMotion& motion) {
    piece->setVisible(false);
    // Stopped before the move below, or a travel still running would put the piece back on its
    // path at its next step.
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

Action* travel(float seconds, const Vec2& to) {
    MoveTo* move = MoveTo::create(seconds, to);
    const Size window = metrics::win();
    // The edges count as inside: a piece sent to y = 0 stays visible on arrival, one sent to y =
    // -1 is hidden.
    if (to.x >= 0 && to.x <= window.width && to.y >= 0 && to.y <= window.height) return move;
    return Sequence::create({move, Hide::create()});
}

Drifting drift(const Drift& d, SteppedMotion& motion) {
    char image[64];
    // Every random draw comes before the sprite is made, so a missing picture does not shift the
    // seeded sequence.
    std::snprintf(image, sizeof image, d.pattern, random::between(1, d.kinds));
    const float x = float(d.left) + float(random::next() % unsigned(d.span));
    const float seconds = float(kShortestDrift + int(random::next() % unsigned(kDriftChoices)));
    const Vec2 from = metrics::designPoint(x, d.fromY);
    // Reuses the starting x, which makes the path vertical.
    const Vec2 to(from.x, metrics::designPoint(x, d.toY).y);
    Sprite* sprite = Sprite::create(image);
    if (sprite) {
        metrics::applyNaturalScale(sprite);
        sprite->setPosition(from);
        motion.run(sprite, wobble(metrics::naturalX(), metrics::naturalY()));
        motion.run(sprite, travel(seconds, to));
    }
    return {sprite, from, to, seconds};
}

}  // namespace shooter
