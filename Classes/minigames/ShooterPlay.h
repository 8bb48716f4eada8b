#pragma once
// What the two shooting minigames (the balloon shooter and ShootTheJelly) do alike: targets and
// shots are sprites kept by tag and never removed; each fixed step every target is tested
// against every shot; a hit retires both out of the world with an explosion.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "minigames/SteppedMotion.h"

namespace shooter {

// Where a retired piece goes: far out of the world, so that its box meets nothing in the window.
inline constexpr engine::Vec2 kOutOfWorld{64564, 564564};
inline constexpr int kExplosionZ = 4;

// Hides the piece, stops its actions (stepped or not) and moves it out of the world for good.
void retire(engine::Sprite* piece, SteppedMotion& motion);

// "Explosion.plist" at the point, at natural scale, added to the layer at z-order 4.
void explode(engine::Node* layer, const engine::Vec2& at);

// The endless squash of a floating piece: to (sx, sy × 0.9) in 0.15 s and back in 0.15 s.
engine::Action* wobble(float sx, float sy);

// A move to `to` in `seconds`; when `to` lies outside the window the piece is hidden on arrival:
// it stays where it went (nothing is removed) but is no longer drawn.
engine::Action* travel(float seconds, const engine::Vec2& to);

// How the games' targets float through the window: a picture of the pattern with a number drawn
// from 1 to `kinds`, at a design x drawn from `left` to `left + span - 1`, from one design height
// to another in a whole number of seconds drawn from 7 to 12 (drawn in that order).
struct Drift {
    const char* pattern;  // with one %d
    int kinds;
    int left, span;
    float fromY, toY;
};
struct Drifting {
    engine::Sprite* sprite;  // null when the picture cannot be made
    engine::Vec2 from, to;   // window points
    float seconds;
};
// Makes the sprite at natural scale where it starts, and runs its wobble and its move in the
// motion; the caller adds it to the layer.
Drifting drift(const Drift& drift, SteppedMotion& motion);

// Every target (in tag order) whose position lies below topY and whose box meets a shot's box:
// onHit(target index, shot index) with the first such shot in tag order, then on to the next
// target. onHit retires the shot, so the shot's box is read again after it: a shot hits at most
// one target.
template <class OnHit>
void forEachHit(const std::vector<engine::Sprite*>& targets, const std::vector<engine::Sprite*>& shots, float topY,
                OnHit&& onHit) {
    if (targets.empty() || shots.empty()) return;
    std::vector<engine::Rect> shotBoxes;
    shotBoxes.reserve(shots.size());
    for (const engine::Sprite* shot : shots) shotBoxes.push_back(shot->boundingBox());
    for (size_t t = 0; t < targets.size(); ++t) {
        const engine::Sprite* target = targets[t];
        if (target->getPositionY() >= topY) continue;
        const engine::Rect box = target->boundingBox();
        for (size_t s = 0; s < shots.size(); ++s) {
            if (!box.intersectsRect(shotBoxes[s])) continue;
            onHit(t, s);
            shotBoxes[s] = shots[s]->boundingBox();
            break;
        }
    }
}

}  // namespace shooter
