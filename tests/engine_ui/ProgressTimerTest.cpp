// Progress timer geometry and its actions.

#include <cmath>

#include "UiTestSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"

using namespace engine;

namespace {

// Each test gets a running scene from the base class and a sprite cut from a sheet written to a
// scratch directory. The sprite covers only part of its texture, so a timer that used the whole
// texture would show wrong coordinates.
class ProgressTimerTest : public uitest::SceneTest {
protected:
    void SetUp() override {
        uitest::SceneTest::SetUp();
        dir = uitest::scratchDir();
        // A 100 x 50 picture in a 200 x 100 sheet at (20, 10): UVs must follow the rectangle.
        uitest::writePng(dir / "sheet.png", uitest::solidImage(200, 100, {255, 255, 255, 255}));
        sprite = Sprite::create((dir / "sheet.png").string(), Rect(20, 10, 100, 50));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // sprite without checking it.
        ASSERT_NE(sprite, nullptr);
    }
    void TearDown() override {
        // The base class goes first: it resets the director and drains the autorelease pool before
        // the texture cache is emptied and the files are deleted.
        uitest::SceneTest::TearDown();
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    // The covered area of the triangles, in square points.
    static float area(const ProgressTimer* t) {
        const auto& v = t->vertices();
        const auto& idx = t->indices();
        float sum = 0;
        // Writing the bound as i + 2 < size avoids subtracting from an unsigned size, so an empty
        // index list gives an area of zero.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            // Half the absolute cross product is the triangle's area whichever way it winds. The
            // corners (0, 0), (100, 0), (0, 50) give 5000 / 2 = 2500. Overlapping triangles would
            // be counted twice, so a matching sum also speaks against overlaps.
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    }
    // The bounds of the vertices: {minX, minY, maxX, maxY}.
    static Rect bounds(const ProgressTimer* t) {
        // These starting values lie far outside the geometry, so the first vertex replaces them.
        // With no vertices the result would be meaningless, so call this only when the timer has
        // geometry.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vertex& v : t->vertices()) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        // The rectangle is returned as origin and size, not as two corners. Vertices from (50, 25)
        // to (100, 50) give Rect(50, 25, 50, 25).
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    std::filesystem::path dir;
    Sprite* sprite = nullptr;
};

::testing::AssertionResult sameRect(const Rect& got, const Rect& want) {
    // Positions and sizes may differ by up to a thousandth of a point, which leaves room for float
    // rounding.
    auto off = [](float a, float b) { return std::fabs(a - b) > 1e-3f; };
    if (off(got.origin.x, want.origin.x) || off(got.origin.y, want.origin.y) ||
        off(got.size.width, want.size.width) || off(got.size.height, want.size.height))
        return ::testing::AssertionFailure() << "got (" << got.origin.x << ", " << got.origin.y << ", "
                                             << got.size.width << ", " << got.size.height << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(ProgressTimerTest, ABarFromTheLeftGrowsWithThePercentage) {
    ProgressTimer* t = ProgressTimer::create(sprite);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(100, 50));
    t->setType(ProgressTimer::Type::Bar);
    t->setMidpoint(Vec2(0, 0));
    t->setBarChangeRate(Vec2(1, 0));
    for (float pct : {0.f, 40.f, 75.f, 100.f}) {
        SCOPED_TRACE(pct);
        t->setPercentage(pct);
        // At zero the timer must produce no vertices at all, not a quad of zero width, and there
        // are then no bounds to check.
        if (pct == 0) {
            EXPECT_TRUE(t->vertices().empty());
            continue;
        }
        ASSERT_EQ(t->vertices().size(), 4u);
        EXPECT_TRUE(sameRect(bounds(t), Rect(0, 0, pct, 50)));
        EXPECT_NEAR(area(t), pct * 50, 0.01);
        // UVs: x from u = 20/200 to (20 + pct)/200; y over v = 10/100 (top) .. 60/100 (bottom).
        for (const Vertex& v : t->vertices()) {
            // At 40 percent the right edge has x = 40, so u = 60 / 200 = 0.3. The v check
            // subtracts y from 50 because y grows upwards in the node and v grows downwards in the
            // image.
            EXPECT_NEAR(v.u, (20 + v.x) / 200, 1e-5);
            EXPECT_NEAR(v.v, (10 + (50 - v.y)) / 100, 1e-5);
        }
    }
}

TEST_F(ProgressTimerTest, ABarAboutTheCentreGrowsBothWays) {
    ProgressTimer* t = ProgressTimer::create(sprite);
    t->setType(ProgressTimer::Type::Bar);
    t->setMidpoint(Vec2(0.5f, 0.5f));
    t->setBarChangeRate(Vec2(1, 0));
    for (float pct : {40.f, 75.f, 100.f}) {
        SCOPED_TRACE(pct);
        t->setPercentage(pct);
        // The bar keeps its middle at x = 50. At 40 percent it runs from 30 to 70.
        EXPECT_TRUE(sameRect(bounds(t), Rect(50 - pct / 2, 0, pct, 50)));
    }
    t->setBarChangeRate(Vec2(1, 1));
    t->setPercentage(40);
    // With a change rate of 1 on both axes, height shrinks as well: 40 percent of 50 is 20, which
    // leaves a margin of (50 - 20) / 2 = 15 below and above.
    EXPECT_TRUE(sameRect(bounds(t), Rect(30, 15, 40, 20)));
    // Reversed, a bar from the left grows from the right.
    t->setMidpoint(Vec2(0, 0));
    t->setBarChangeRate(Vec2(1, 0));
    t->setReverseDirection(true);
    t->setPercentage(25);
    // A quarter of the width is 25, so the bar starts at 100 - 25 = 75 and ends at the right edge.
    EXPECT_TRUE(sameRect(bounds(t), Rect(75, 0, 25, 50)));
}

TEST_F(ProgressTimerTest, ARadialSweepCoversItsShareOfTheRectangle) {
    ProgressTimer* t = ProgressTimer::create(sprite);
    ASSERT_EQ(t->getType(), ProgressTimer::Type::Radial);
    // An eighth of a turn ends at the corner of the rectangle, not at 45 degrees: the triangle
    // (50, 25), (50, 50), (100, 50) has area 50 * 25 / 2 = 625, one eighth of 5000. Between such
    // points the share is not linear, so 40 percent has no simple figure and is marked with -1.
    for (float pct : {0.f, 12.5f, 25.f, 40.f, 50.f, 75.f, 100.f}) {
        SCOPED_TRACE(pct);
        t->setPercentage(pct);
        // About the centre of a rectangle, each quarter turn covers a quarter of it.
        float expected = pct == 12.5f ? 100 * 50 / 8.0f
                       : pct == 40.f  ? -1
                                      : pct / 100 * 5000;
        // For the marked case the area only has to exceed that of a quarter turn, which is 1250.
        if (expected >= 0) EXPECT_NEAR(area(t), expected, 0.5);
        else EXPECT_GT(area(t), 0.25 * 5000);
    }
    // A quarter: the fan runs from twelve o'clock to three o'clock, in the upper right.
    t->setPercentage(25);
    EXPECT_TRUE(sameRect(bounds(t), Rect(50, 25, 50, 25)));
    t->setReverseDirection(true);
    // The percentage is not set again, so changing the direction must rebuild the vertices by
    // itself. The same quarter now lies in the upper left.
    EXPECT_TRUE(sameRect(bounds(t), Rect(0, 25, 50, 25)));
    t->setPercentage(100);
    EXPECT_NEAR(area(t), 5000, 0.5);
}

TEST_F(ProgressTimerTest, PercentagesAreClampedAndActionsMoveThem) {
    ProgressTimer* t = ProgressTimer::create(sprite);
    t->setPercentage(150);
    EXPECT_EQ(t->getPercentage(), 100);
    t->setPercentage(-5);
    EXPECT_EQ(t->getPercentage(), 0);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);

    scene->addChild(t);
    t->runAction(ProgressFromTo::create(1, 0, 40));
    for (int i = 0; i < 31; ++i) frame();  // the first step is t = 0, then 30 frames = 0.5 s
    EXPECT_NEAR(t->getPercentage(), 20, 0.5);
    // Together with the 31 frames above this makes 71, more than the 60 that a one-second action
    // needs, so the value must have stopped at 40.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FLOAT_EQ(t->getPercentage(), 40);
    t->runAction(ProgressTo::create(0.5f, 100));
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FLOAT_EQ(t->getPercentage(), 100);
    // Reversing swaps the two ends, so this action runs from 90 down to 10.
    ProgressFromTo* back = ProgressFromTo::create(1, 10, 90)->reverse();
    t->runAction(back);
    for (int i = 0; i < 80; ++i) frame();
    EXPECT_FLOAT_EQ(t->getPercentage(), 10);
}

TEST_F(ProgressTimerTest, TextureCoordinatesFollowTheTexturesContentSize) {
    // A render target's texture has two pixels per point; sprite rectangles are in points.
    RefPtr<Texture2D> texture(new Texture2D());
    // The new texture starts with one reference and RefPtr adds its own. Releasing the first
    // leaves the pointer as sole owner.
    texture->release();
    ASSERT_TRUE(texture->initWithImage(uitest::solidImage(200, 100, {255, 255, 255, 255})));
    texture->setContentSize(Size(100, 50));
    Sprite* half = Sprite::createWithTexture(texture.get(), Rect(10, 5, 50, 25));
    ASSERT_NE(half, nullptr);
    ProgressTimer* t = ProgressTimer::create(half);
    t->setType(ProgressTimer::Type::Bar);
    t->setPercentage(100);
    ASSERT_EQ(t->vertices().size(), 4u);
    for (const Vertex& v : t->vertices()) {
        // The divisor is the content width of 100, not the pixel width of 200. The right edge at x
        // = 50 gives u = 0.6, where pixels would give 0.3.
        EXPECT_NEAR(v.u, (10 + v.x) / 100, 1e-5);
        EXPECT_NEAR(v.v, (5 + (25 - v.y)) / 50, 1e-5);
    }
}

TEST_F(ProgressTimerTest, ProgressActionsEndExactlyOnTheirTarget) {
    ProgressTimer* t = ProgressTimer::create(sprite);
    scene->addChild(t);
    // 97.3 + (33.3 - 97.3) rounds to 33.3000031 in float arithmetic.
    t->runAction(ProgressFromTo::create(0.5f, 97.3f, 33.3f));
    for (int i = 0; i < 40; ++i) frame();
    // The comparison is exact on purpose. It holds only if the last step sets the target itself
    // and not the interpolated sum.
    EXPECT_EQ(t->getPercentage(), 33.3f);
    // ProgressTo starts from the current percentage, so setting 97.3 first puts it through the
    // same rounding case as the action above.
    t->setPercentage(97.3f);
    t->runAction(ProgressTo::create(0.5f, 33.3f));
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(t->getPercentage(), 33.3f);
}

}  // namespace
