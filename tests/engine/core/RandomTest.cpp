// The engine RNG: ranges as the game expects them and repeatable sequences.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace engine {
namespace {

// The extremes are tracked over 20000 draws, so the test checks both that no draw leaves its range
// and that the draws come close to either end.
TEST(Random, RangesKeepTheirEnds) {
    Random rng(42);
    std::set<int> ints;
    // Start crossed, so the first draw replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        int n = rng.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);  // max excluded
        ints.insert(n);
        float f = rng.Range(-120.0f, 120.0f);
        ASSERT_GE(f, -120.0f);
        // The float overload may return its upper bound, unlike the integer one above.
        ASSERT_LE(f, 120.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(rng.Range(5, 5), 5);
    // An empty or reversed integer range yields its first argument: Range(5, 1) gives 5.
    EXPECT_EQ(rng.Range(5, 1), 5);
    EXPECT_FLOAT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
    float reversed = rng.Range(3.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f);
}

TEST(Random, SameSeedSameSequenceAndFixedOutput) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint64_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        // One differing draw out of 100 is enough; a chance match does not fail the test.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
    // Golden values: a change here breaks every recorded seed-based run and balancing report.
    Random g(1);
    EXPECT_EQ(g.Next(), 12966619160104079557ULL);
    EXPECT_EQ(g.Next(), 9600361134598540522ULL);
    Random q(2024);
    // These four draws share one generator, so their order is part of the expected values.
    EXPECT_EQ(q.Range(0, 1000), 518);
    EXPECT_EQ(q.Range(-50, 50), 43);
    EXPECT_FLOAT_EQ(q.Value(), 0.0720549226f);
    EXPECT_FLOAT_EQ(q.Range(-120.0f, 120.0f), -81.6681976f);
    a.Seed(123);
    b.Seed(123);
    EXPECT_FLOAT_EQ(a.Value(), b.Value());
}

TEST(Random, IntegerRangeIsUniform) {
    Random rng(99);
    int counts[6] = {};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[rng.Range(0, 6)];
    // Each bucket expects 60000 / 6 = 10000 hits and may be off by 1000.
    for (int n : counts) EXPECT_NEAR(n, kDraws / 6.0, kDraws / 60.0);
}

}  // namespace
}  // namespace engine
