/*
 * Checks the seeded generator: repeatable sequences, whole numbers between two bounds, and floats
 * in the unit ranges. The generator's state is global, so a test seeds it first and its results
 * then depend only on the number and order of draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace {

std::vector<uint32_t> draw(uint64_t seed, int n) {
    engine::random::seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::random::next());
    return out;
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    auto a = draw(1, 100);
    auto b = draw(1, 100);
    auto c = draw(2, 100);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Among 100 draws a few repeats are tolerated, up to four.
    EXPECT_GT(std::set<uint32_t>(a.begin(), a.end()).size(), 95u);
}

TEST(Random, BetweenIsTheModuloRuleAndCoversTheRange) {
    engine::random::seed(42);
    auto raw = draw(42, 50);
    // draw() has used up 50 numbers; seeding again makes between() meet the same ones.
    engine::random::seed(42);
    // The range 3 to 9 has 7 values, and each call takes one draw: a raw 10 gives 3 + 10 % 7 = 6.
    for (uint32_t r : raw) EXPECT_EQ(engine::random::between(3, 9), static_cast<int>(3 + r % 7));

    struct Case {
        int a, b;
    };
    // The bounds may come in either order: 9 and 2 must yield all 8 values from 2 to 9.
    for (Case c : {Case{0, 0}, Case{-5, 5}, Case{1, 6}, Case{9, 2}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = engine::random::between(c.a, c.b);
            EXPECT_GE(v, std::min(c.a, c.b));
            EXPECT_LE(v, std::max(c.a, c.b));
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(std::abs(c.b - c.a) + 1)) << c.a << ".." << c.b;
    }
}

TEST(Random, FullIntRangeDoesNotOverflow) {
    engine::random::seed(7);
    int negative = 0, positive = 0;
    for (int i = 0; i < 1000; ++i) {
        // This range has 2^32 values, a count that wraps to 0 in 32 bits and can't serve as a
        // divisor there.
        int v = engine::random::between(INT32_MIN, INT32_MAX);
        negative += v < 0;
        positive += v > 0;
    }
    EXPECT_GT(negative, 400);
    EXPECT_GT(positive, 400);
    int v = engine::random::between(INT32_MAX - 1, INT32_MAX);
    EXPECT_GE(v, INT32_MAX - 1);
}

TEST(Random, UnitAndSignedUnitStayInRange) {
    engine::random::seed(3);
    float lo = 1, hi = -1, slo = 2, shi = -2;
    for (int i = 0; i < 100000; ++i) {
        float u = engine::random::unit();
        float s = engine::random::minusOneToOne();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
        ASSERT_GE(s, -1.f);
        ASSERT_LE(s, 1.f);
        lo = std::min(lo, u), hi = std::max(hi, u), slo = std::min(slo, s), shi = std::max(shi, s);
    }
    // About 1000 of the 100000 draws should fall beyond each limit, so a miss means part of the
    // range is never reached.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_LT(slo, -0.98f);
    EXPECT_GT(shi, 0.98f);
}

}  // namespace
