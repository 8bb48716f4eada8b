// Grid effects played frame by frame on a layer or a sprite: the node's pixels change while the
// effect runs, come back when it ends, and the grid goes to the renderer as one mesh.

#include <cstring>
#include <functional>
#include <typeinfo>
#include <string>

#include "PlayTestSupport.h"
#include "engine/actions/ActionGrid3D.h"
#include "engine/actions/ActionTiledGrid.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Grid.h"

using namespace engine;
using playtest::differsFrom;
using playtest::looksLike;

namespace {

using playtest::kDuration;
using playtest::kHalfway;
constexpr GridSize kGrid{16, 24};
const Vec2 kCentre(160, 240);

constexpr Color4B kSky{70, 140, 230, 255}, kCream{250, 240, 200, 255}, kLeaf{30, 160, 60, 255};

using Kind = GridBase::Kind;
struct Effect {
    const char* name;
    Kind grid;  // one sheet of vertices, or separate tiles
    std::function<GridAction*(float)> make;
};

// Named in test messages by its name.
void PrintTo(const Effect& k, std::ostream* os) { *os << k.name; }

const Effect kEffects[] = {
    {"Shaky3D", Kind::Sheet, [](float d) { return Shaky3D::create(d, kGrid, 6, true); }},
    {"Waves3D", Kind::Sheet, [](float d) { return Waves3D::create(d, kGrid, 2, 40); }},
    {"FlipX3D", Kind::Sheet, [](float d) { return FlipX3D::create(d); }},
    {"FlipY3D", Kind::Sheet, [](float d) { return FlipY3D::create(d); }},
    {"Ripple3D", Kind::Sheet, [](float d) { return Ripple3D::create(d, kGrid, kCentre, 200, 2, 60); }},
    {"Liquid", Kind::Sheet, [](float d) { return Liquid::create(d, kGrid, 2, 20); }},
    {"Waves", Kind::Sheet, [](float d) { return Waves::create(d, kGrid, 2, 20, true, true); }},
    {"Twirl", Kind::Sheet, [](float d) { return Twirl::create(d, kGrid, kCentre, 1, 2.5f); }},
    {"Lens3D", Kind::Sheet, [](float d) { return Lens3D::create(d, kGrid, kCentre, 120); }},
    {"PageTurn3D", Kind::Sheet, [](float d) { return PageTurn3D::create(d, kGrid); }},
    {"ShakyTiles3D", Kind::Tiles, [](float d) { return ShakyTiles3D::create(d, kGrid, 6, true); }},
    {"ShatteredTiles3D", Kind::Tiles, [](float d) { return ShatteredTiles3D::create(d, kGrid, 8, true); }},
    {"ShuffleTiles", Kind::Tiles, [](float d) { return ShuffleTiles::create(d, kGrid, 7); }},
    {"FadeOutTRTiles", Kind::Tiles, [](float d) { return FadeOutTRTiles::create(d, kGrid); }},
    {"FadeOutBLTiles", Kind::Tiles, [](float d) { return FadeOutBLTiles::create(d, kGrid); }},
    {"FadeOutUpTiles", Kind::Tiles, [](float d) { return FadeOutUpTiles::create(d, kGrid); }},
    {"FadeOutDownTiles", Kind::Tiles, [](float d) { return FadeOutDownTiles::create(d, kGrid); }},
    {"TurnOffTiles", Kind::Tiles, [](float d) { return TurnOffTiles::create(d, kGrid, 3); }},
    {"WavesTiles3D", Kind::Tiles, [](float d) { return WavesTiles3D::create(d, kGrid, 2, 40); }},
    {"JumpTiles3D", Kind::Tiles, [](float d) { return JumpTiles3D::create(d, kGrid, 1, 60); }},
    {"SplitRows", Kind::Tiles, [](float d) { return SplitRows::create(d, 4); }},
    {"SplitCols", Kind::Tiles, [](float d) { return SplitCols::create(d, 4); }},
};

class GridEffectTest : public playtest::PlayTest {
protected:
    // A scene whose layer shows a checker; returns the layer.
    Layer* stage() {
        Scene* scene = playtest::checkerScene(kSky, kCream, kLeaf, 20);
        Director::instance().replaceScene(scene);
        frames(1);
        return static_cast<Layer*>(scene->getChildren().front());
    }
};

class GridEffects : public GridEffectTest, public ::testing::WithParamInterface<Effect> {};
class GridEffectCopies : public ::testing::TestWithParam<Effect> {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_P(GridEffects, ChangeTheNodeMidwayAndLeaveItAsBeforeAtTheEnd) {
    Layer* layer = stage();
    const Image before = frame();
    GridAction* effect = GetParam().make(kDuration);
    ASSERT_NE(effect, nullptr);
    layer->runAction(effect);
    frames(1 + kHalfway);
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_TRUE(layer->getGrid()->isActive());
    EXPECT_EQ(layer->getGrid()->kind(), GetParam().grid);
    EXPECT_TRUE(differsFrom(frame(), before)) << "midway";
    frames(kHalfway);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer->getGrid(), nullptr) << "the grid is let go when the effect ends";
    EXPECT_TRUE(looksLike(frame(), before)) << "at the end";
}

TEST_P(GridEffectCopies, CloneMakesTheSameEffect) {
    GridAction* effect = GetParam().make(kDuration);
    ASSERT_NE(effect, nullptr);
    GridAction* copy = dynamic_cast<GridAction*>(effect->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(*effect));
    EXPECT_EQ(copy->getGridSize(), effect->getGridSize());
    EXPECT_FLOAT_EQ(copy->getDuration(), effect->getDuration());
}

std::string effectName(const ::testing::TestParamInfo<Effect>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Every, GridEffects, ::testing::ValuesIn(kEffects), effectName);
INSTANTIATE_TEST_SUITE_P(Every, GridEffectCopies, ::testing::ValuesIn(kEffects), effectName);

TEST_F(GridEffectTest, AGridIsOneDrawWhateverItsNumberOfCellsOrTiles) {
    struct Pair {
        std::function<GridAction*(GridSize)> make;
    };
    const Pair effects[] = {
        {[](GridSize g) { return ShuffleTiles::create(1, g, 5); }},
        {[](GridSize g) { return Waves3D::create(1, g, 2, 30); }},
    };
    for (const Pair& e : effects) {
        unsigned draws[2] = {0, 0};
        const GridSize sizes[2] = {{2, 3}, {40, 60}};
        for (int k = 0; k < 2; ++k) {
            Layer* layer = stage();
            layer->runAction(e.make(sizes[k]));
            frames(kHalfway);
            frame();
            draws[k] = gl.renderer().lastFrameStats().drawCalls;
        }
        EXPECT_EQ(draws[0], draws[1]);
        EXPECT_LE(draws[1], 2u);  // the checker into the grid's texture, the mesh into the frame
    }
}

TEST_F(GridEffectTest, ASpriteIsTakenApartWithinItsOwnBox) {
    stage();
    Sprite* card = playtest::checkerSprite(60, 40, 10, kLeaf, kCream, kSky);
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setPosition(90, 130);
    card->setRotation(30);
    card->setScale(1.5f);
    Director::instance().getRunningScene()->addChild(card);
    frames(1);
    const Image before = frame();
    card->runAction(ShuffleTiles::create(kDuration, GridSize{6, 4}, 11));
    frames(1 + kHalfway);
    const Image midway = frame();
    // Inside the card's box the tiles have moved; far from it nothing has.
    const Rect box = card->boundingBox();
    size_t inside = 0, outside = 0;
    for (int y = 0; y < 480; y += 2) {
        for (int x = 0; x < 320; x += 2) {
            const Vec2 p(float(x), float(479 - y));
            const bool near = Rect(box.origin.x - 4, box.origin.y - 4, box.size.width + 8, box.size.height + 8)
                                  .containsPoint(p);
            const size_t i = (size_t(y) * 320 + size_t(x)) * 4;
            const bool changed = std::memcmp(&midway.pixels[i], &before.pixels[i], 3) != 0;
            if (changed) ++(near ? inside : outside);
        }
    }
    EXPECT_GT(inside, 100u);
    EXPECT_EQ(outside, 0u);
    frames(kHalfway + 1);
    EXPECT_TRUE(looksLike(frame(), before));
}

TEST_F(GridEffectTest, EachEffectOfASequenceDrawsThroughAGridOfItsOwn) {
    Layer* layer = stage();
    const Image before = frame();
    layer->runAction(Sequence::createWithTwoActions(Waves3D::create(kDuration, kGrid, 1, 20),
                                                    SplitRows::create(kDuration, 3)));
    frames(1 + kHalfway);
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_EQ(layer->getGrid()->kind(), GridBase::Kind::Sheet);
    frames(2 * kHalfway);
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_EQ(layer->getGrid()->kind(), GridBase::Kind::Tiles);
    EXPECT_TRUE(differsFrom(frame(), before));
    frames(kHalfway);
    EXPECT_EQ(layer->getGrid(), nullptr);
    EXPECT_TRUE(looksLike(frame(), before));
}

TEST_F(GridEffectTest, TheGridGoesWhenTheEffectEndsWhileTheNodeGoesOn) {
    Layer* layer = stage();
    const Image before = frame();
    layer->runAction(Sequence::createWithTwoActions(Twirl::create(kDuration, kGrid, kCentre, 1, 2),
                                                    DelayTime::create(1)));
    frames(2 * kHalfway + 2);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);  // the delay
    EXPECT_EQ(layer->getGrid(), nullptr);
    EXPECT_TRUE(looksLike(frame(), before));
}

TEST_F(GridEffectTest, ASecondEffectTakesTheNodeOverFromTheFirst) {
    Layer* layer = stage();
    const Image before = frame();
    layer->runAction(Waves3D::create(2 * kDuration, kGrid, 1, 20));
    frames(2);
    layer->runAction(TurnOffTiles::create(kDuration, kGrid, 1));
    frames(1 + kHalfway);
    ASSERT_NE(layer->getGrid(), nullptr);
    EXPECT_EQ(layer->getGrid()->kind(), GridBase::Kind::Tiles);
    frames(kHalfway);  // the tiles are done; the waves, which no longer have the node, run on
    EXPECT_EQ(layer->getGrid(), nullptr);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(looksLike(frame(), before));
    frames(3 * kHalfway);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(looksLike(frame(), before));
}

TEST_F(GridEffectTest, StoppingAnEffectEarlyDrawsTheNodeNormally) {
    Layer* layer = stage();
    const Image before = frame();
    layer->runAction(SplitCols::create(kDuration, 3));
    frames(1 + kHalfway);
    ASSERT_TRUE(differsFrom(frame(), before));
    layer->stopAllActions();
    EXPECT_EQ(layer->getGrid(), nullptr);
    EXPECT_TRUE(looksLike(frame(), before));
}

TEST_F(GridEffectTest, ARemovedNodeLetsItsGridGo) {
    Layer* layer = stage();
    layer->runAction(Waves3D::create(kDuration, kGrid, 1, 20));
    frames(2);
    RefPtr<Layer> keep(layer);
    ASSERT_NE(layer->getGrid(), nullptr);
    layer->removeFromParent();
    EXPECT_EQ(layer->getGrid(), nullptr);
}

}  // namespace
