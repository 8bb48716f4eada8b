// The two shooting games replayed: the same seed and the same touches play the same game, piece
// for piece and sound for sound, whether every frame is drawn or none is.
#include "MiniGameFixture.h"

#include <sstream>

namespace {

struct Game {
    const char* scene;
};

class ShooterReplayTest : public MiniGameFixture, public ::testing::WithParamInterface<Game> {
protected:
    // Plays 10 s of the game with a fixed round of touches and writes down what happened: every
    // sound with its time, and every piece of the layer with its tag, place and visibility.
    std::string play(bool drawEveryFrame) {
        harness.setDrawEveryFrame(drawEveryFrame);
        launch(GetParam().scene);
        engine::trace::clearCaptured();
        harness.wait(kCountdown);
        const engine::Vec2 touches[] = {{180, 260}, {120, 330}, {230, 200}, {90, 400}, {260, 300}};
        for (int round = 0; round < 12; ++round) {
            const engine::Vec2 at = touches[round % 5];
            harness.down(at.x, at.y);
            harness.move(at.x - 20, at.y + 15);
            harness.up(at.x - 20, at.y + 15);
            harness.wait(0.45 + 0.05 * (round % 3));
        }
        std::ostringstream out;
        for (const auto& e : engine::trace::captured()) {
            if (e.value("ev", "") != "effect" && e.value("ev", "") != "game") continue;
            nlohmann::json seen = e;
            seen.erase("id");  // the audio engine numbers its effects across runs
            out << seen.dump() << "\n";
        }
        MiniGameFrame* g = game();
        if (!g) return "no game";
        out << "score " << g->score() << " ticks " << g->ticks() << "\n";
        for (const engine::Node* child : g->getChildren()) {
            out << child->getTag() << " " << child->getPositionX() << "," << child->getPositionY() << " "
                << child->getScaleY() << " " << child->isVisible() << "\n";
        }
        harness.stop();
        harness.setDrawEveryFrame(false);
        return out.str();
    }
};

INSTANTIATE_TEST_SUITE_P(Shooters, ShooterReplayTest,
                         ::testing::Values(Game{"Bubblel_Shooter"}, Game{"ShootTheJelly_Playarea"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_P(ShooterReplayTest, TheSameSeedAndTouchesPlayTheSameGameDrawnOrNot) {
    const std::string first = play(false);
    const std::string again = play(false);
    const std::string drawn = play(true);
    EXPECT_NE(first.find("\"effect\""), std::string::npos);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 40);
    EXPECT_EQ(again, first);
    EXPECT_EQ(drawn, first);
}

}  // namespace
