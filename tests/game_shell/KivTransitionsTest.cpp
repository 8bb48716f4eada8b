// The toolkit's scene switches with a transition kind, and its grid-effect shorthands.

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Transition.h"
#include "engine_render/PlayTestSupport.h"
#include "toolkit/KivActions.h"
#include "toolkit/KivNavigation.h"

using namespace engine;
using playtest::differingShare;

namespace {

using playtest::kDuration;

class KivTransitionsTest : public playtest::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The sink holds a pointer to this fixture, so TearDown() takes it out before the fixture
        // is destroyed.
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        PlayTest::TearDown();
    }
    static Scene* before() { return playtest::outgoingScene(); }
    static Scene* after() { return playtest::incomingScene(); }
    std::vector<std::string> logged;
};

// Goes through the kinds from 0 up to kTransitionCount, so a kind added to the toolkit is tested
// without a change here, provided the count grows with it.
TEST_F(KivTransitionsTest, EveryKindIsATransitionOfItsOwnToTheScene) {
    std::vector<Image> partWay;
    for (int kind = 0; kind < KivNavigation::kTransitionCount; ++kind) {
        shows(before());
        Scene* next = after();
        KivNavigation::presentView(next, KivNavigation::Transition(kind), kDuration);
        // The switch takes effect in a frame, so one must run before the transition can be seen as
        // the running scene.
        frames(1);
        auto* running = dynamic_cast<TransitionScene*>(Director::instance().getRunningScene());
        ASSERT_NE(running, nullptr) << "kind " << kind;
        EXPECT_EQ(running->getInScene(), next) << "kind " << kind;
        EXPECT_FLOAT_EQ(running->getDuration(), kDuration) << "kind " << kind;
        frames(5);  // five twelfths of the way
        // Each kind is captured after the same number of frames, so the pictures compared below
        // differ by the kind of transition and not by how far it had come.
        partWay.push_back(frame());
        // Together with the five above this makes thirteen frames, one past the twelve of the
        // transition, so the new scene must have taken over by itself.
        frames(8);
        EXPECT_EQ(Director::instance().getRunningScene(), next) << "kind " << kind;
    }
    // No two kinds look alike on the way.
    for (size_t a = 0; a < partWay.size(); ++a)
        for (size_t b = a + 1; b < partWay.size(); ++b)
            EXPECT_GT(differingShare(partWay[a], partWay[b]), 0.01) << "kinds " << a << " and " << b;
}

TEST_F(KivTransitionsTest, AnUnknownKindLogsAndReplacesAtOnce) {
    // The count itself is the first value past the last valid kind; -1 and 1000 lie clearly
    // outside on either side.
    for (const int kind : {KivNavigation::kTransitionCount, -1, 1000}) {
        shows(before());
        // Cleared after the old scene is shown, so that the single line expected below can only
        // come from this presentView() call.
        logged.clear();
        Scene* next = after();
        KivNavigation::presentView(next, KivNavigation::Transition(kind), kDuration);
        frames(1);
        // One frame is enough because no transition runs: the new scene itself is running, where a
        // known kind would have a TransitionScene here.
        EXPECT_EQ(Director::instance().getRunningScene(), next) << "kind " << kind;
        ASSERT_EQ(logged.size(), 1u) << "kind " << kind;
        EXPECT_NE(logged[0].find("kind " + std::to_string(kind)), std::string::npos) << logged[0];
    }
}

// A shorthand under test: its name for failure messages, the kind of grid its effect must put on
// the node, and a function that makes the action. Making it is put off until the entry's turn in
// the loop, so each action is created just before it runs.
struct Shorthand {
    const char* name;
    GridBase::Kind grid;
    std::function<ActionInterval*()> make;
};

TEST_F(KivTransitionsTest, GridEffectShorthandsRunTheirEffectOnTheNode) {
    using Kind = GridBase::Kind;
    const GridSize g{8, 12};
    const Vec2 c(160, 240);
    // The functions refer to g and c above, which outlive the table. The flips and the two splits
    // take no grid size, as they set up their own grid.
    const Shorthand shorthands[] = {
        {"Shaky3D", Kind::Sheet, [&] { return KivShaky3D::applyShaky3D(kDuration, g, 4, false); }},
        {"Waves3D", Kind::Sheet, [&] { return KivWaves3D::applyWaves3D(kDuration, g, 2, 30); }},
        {"FlipX3D", Kind::Sheet, [&] { return KivFlipX3D::applyFlipX3D(kDuration); }},
        {"FlipY3D", Kind::Sheet, [&] { return KivFlipY3D::applyFlipY3D(kDuration); }},
        {"Ripple3D", Kind::Sheet, [&] { return KivRipple3D::applyRipple3D(kDuration, g, c, 150, 2, 40); }},
        {"Liquid", Kind::Sheet, [&] { return KivLiquid::applyLiquid(kDuration, g, 2, 15); }},
        {"Waves", Kind::Sheet, [&] { return KivWaves::applyWaves(kDuration, g, 2, 15, true, false); }},
        {"Twirl", Kind::Sheet, [&] { return KivTwirl::applyTwirl(kDuration, g, c, 1, 2); }},
        {"ShakyTiles3D", Kind::Tiles, [&] { return KivShakyTiles3D::applyShakyTiles3D(kDuration, g, 4, false); }},
        {"ShatteredTiles3D", Kind::Tiles,
         [&] { return KivShatteredTiles3D::applyShatteredTiles3D(kDuration, g, 4, false); }},
        {"ShuffleTiles", Kind::Tiles, [&] { return KivShuffleTiles::applyShuffleTiles(kDuration, g, 3); }},
        {"FadeOutTRTiles", Kind::Tiles, [&] { return KivFadeOutTRTiles::applyFadeOutTRTiles(kDuration, g); }},
        {"FadeOutBLTiles", Kind::Tiles, [&] { return KivFadeOutBLTiles::applyFadeOutBLTiles(kDuration, g); }},
        {"FadeOutUpTiles", Kind::Tiles, [&] { return KivFadeOutUpTiles::applyFadeOutUpTiles(kDuration, g); }},
        {"FadeOutDownTiles", Kind::Tiles, [&] { return KivFadeOutDownTiles::applyFadeOutDownTiles(kDuration, g); }},
        {"TurnOffTiles", Kind::Tiles, [&] { return KivTurnOffTiles::applyTurnOffTiles(kDuration, g, 5); }},
        {"WavesTiles3D", Kind::Tiles, [&] { return KivWavesTiles3D::applyWavesTiles3D(kDuration, g, 2, 30); }},
        {"JumpTiles3D", Kind::Tiles, [&] { return KivJumpTiles3D::applyJumpTiles3D(kDuration, g, 1, 30); }},
        {"SplitRows", Kind::Tiles, [&] { return KivSplitRows::applySplitRows(kDuration, 3); }},
        {"SplitCols", Kind::Tiles, [&] { return KivSplitCols::applySplitCols(kDuration, 3); }},
        {"Lens3D", Kind::Sheet, [&] { return KivLens3D::applyLens3D(kDuration, g, c, 100); }},
    };
    for (const Shorthand& s : shorthands) {
        Scene* scene = before();
        // The picture without any effect, against which the frame in mid-effect is compared.
        const Image plain = shows(scene);
        // The effect runs on the scene's first child, so it is that node which gets the grid and
        // not the scene.
        Node* layer = scene->getChildren().front();
        ActionInterval* effect = s.make();
        ASSERT_NE(effect, nullptr) << s.name;
        EXPECT_FLOAT_EQ(effect->getDuration(), kDuration) << s.name;
        layer->runAction(effect);
        // Six of the effect's twelve frames, so the checks below see it half way, with its grid in
        // place.
        frames(6);
        ASSERT_NE(layer->getGrid(), nullptr) << s.name;
        EXPECT_EQ(layer->getGrid()->kind(), s.grid) << s.name;
        // More than half a percent of the picture has to differ; having a grid is not enough if
        // the effect does not move anything.
        EXPECT_TRUE(playtest::differsFrom(frame(), plain, 0.005)) << s.name;
        // Thirteen frames in all, one past the end. The grid must be gone by then, or the node
        // would go on being drawn through it.
        frames(7);
        EXPECT_EQ(layer->getGrid(), nullptr) << s.name;
    }
}

}  // namespace
