#pragma once
// What the tests of the two shooting games share: a game in play, pieces stood still where a test
// wants them, retired pieces, directions and design points.

#include "MiniGameFixture.h"

#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "minigames/ShooterPlay.h"
#include "minigames/SteppedMotion.h"

class ShooterFixture : public MiniGameFixture {
protected:
    // The game straight from the command line, once its countdown is over.
    template <class GameT>
    GameT* playing(const char* scene) {
        launch(scene);
        auto* g = gameAs<GameT>();
        if (!g) return nullptr;
        harness.wait(kCountdown);
        return g->state() == MiniGameFrame::State::Playing ? g : nullptr;
    }
    // Stops a piece's motion and stands it at a point of the game layer.
    static void hold(SteppedMotion& motion, engine::Sprite* piece, engine::Vec2 at) {
        motion.stop(piece);
        piece->setPosition(at);
    }
    static bool retired(const engine::Sprite* piece) {
        return !piece->isVisible() && piece->getPosition() == shooter::kOutOfWorld;
    }
    static engine::Vec2 design(float x, float y) { return metrics::designPoint(x, y); }
    static float designY(float y) { return design(0, y).y; }
    static engine::Vec2 unit(engine::Vec2 v) { return v / v.length(); }
    // The unit vector this many degrees clockwise from straight up.
    static engine::Vec2 heading(float degrees) {
        const float a = engine::degToRad(degrees);
        return engine::Vec2(std::sin(a), std::cos(a));
    }
    static size_t effects(const char* file) { return events("effect", "file", file).size(); }
    // The particle systems of the layer at this z-order.
    static std::vector<engine::ParticleSystem*> bursts(engine::Node* layer, int z) {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* child : layer->getChildren()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child);
            if (p && p->getZOrder() == z) out.push_back(p);
        }
        return out;
    }
};
