/*
 * Checks which ends the random ranges can reach and that a seed fixes the sequence of draws. The
 * functions draw from state set by r::seed, so each test seeds before drawing.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace r = engine::random;

namespace {

TEST(Random, RangesHitBothEndsOnlyWhereTheyShould) {
    r::seed(3);
    std::set<int> inclusive, exclusive;
    float         lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        inclusive.insert(r::rangeInclusive(2, 5));
        exclusive.insert(r::rangeExclusive(2, 5));
        float f = r::range(1.0f, 4.0f);
        lo      = std::min(lo, f);
        hi      = std::max(hi, f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 4.0f);
    }
    // Comparing whole sets catches both a missing end and a value outside the range.
    EXPECT_EQ(inclusive, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(exclusive, (std::set<int>{2, 3, 4}));
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 3.99f);
    // An empty exclusive range returns its lower bound.
    EXPECT_EQ(r::rangeExclusive(7, 7), 7);
    EXPECT_EQ(r::rangeInclusive(-3, -3), -3);
}

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
    // Reseeds on each call, so earlier draws have no influence.
    auto draw = [](uint64_t s) {
        r::seed(s);
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) v.push_back(r::rangeInclusive(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

} // namespace
