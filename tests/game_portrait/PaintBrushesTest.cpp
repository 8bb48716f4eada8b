// The paint tools' arithmetic: the rainbow pen's colour circle and the points of a stroke.
#include <gtest/gtest.h>

#include <cmath>

#include "portrait/PaintBrushes.h"

namespace {

struct LegEnd {
    int steps;
    int r, g, b;
    int phase;
};

TEST(RainbowColour, EachLegTakes255StepsAndTheCircleClosesAt1530) {
    const LegEnd ends[] = {{255, 255, 0, 255, 2},  {510, 0, 0, 255, 3},    {765, 0, 255, 255, 4},
                           {1020, 0, 255, 0, 5},   {1275, 255, 255, 0, 6}, {1530, 255, 0, 0, 1}};
    paint::RainbowColour c;
    int done = 0;
    for (const LegEnd& end : ends) {
        for (; done < end.steps; ++done) {
            c.step();
            // Half way along every leg one channel is between its ends and the others are held.
            const int held = (c.r == 0 || c.r == 255) + (c.g == 0 || c.g == 255) + (c.b == 0 || c.b == 255);
            ASSERT_GE(held, 2) << done;
        }
        EXPECT_EQ(c.r, end.r) << end.steps;
        EXPECT_EQ(c.g, end.g) << end.steps;
        EXPECT_EQ(c.b, end.b) << end.steps;
        EXPECT_EQ(c.phase, end.phase) << end.steps;
    }
    EXPECT_EQ(paint::kRainbowCycle, 1530);
}

TEST(StrokePoints, OnePointPerPointOfTravelFromNearThePreviousTouchBackToTheCurrent) {
    std::vector<engine::Vec2> points;
    const engine::Vec2 previous(10, 20), current(13, 24);  // 5 points apart
    paint::strokePoints(previous, current, points);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front(), previous);
    EXPECT_EQ(points.back(), current);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(points[i - 1].distance(points[i]), 1.0f, 1e-4f);

    // ⌊2.5⌋ + 1 points, whole steps back from the current touch: the first falls short of the
    // previous one.
    paint::strokePoints({0, 0}, {2.5f, 0}, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(points[1].x, 1.5f, 1e-5f);
    EXPECT_NEAR(points[2].x, 2.5f, 1e-5f);
    paint::strokePoints({7, 7}, {7, 7}, points);
    EXPECT_TRUE(points.empty());
}

TEST(PaintColours, SwatchNumbersOutsideTheTableReadAsWhite) {
    EXPECT_EQ(paint::colour(1), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(paint::colour(24), (engine::Color3B{231, 255, 0}));
    for (int n : {0, 25, -3}) EXPECT_EQ(paint::colour(n), (engine::Color3B{255, 255, 255})) << n;
}

}  // namespace
