/*
 * Checks the random numbers the game draws: the bounds of each kind of range, that equal seeds
 * give equal draws, and that a seed's sequence matches fixed values. The static Random calls are
 * made with a harness alive; the other tests build their own generators and need none.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "tests/support/harness.h"

using namespace engine;

TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    test::Harness h;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // With 2000 draws from four values, missing one by chance is practically impossible. Equal or
    // reversed bounds return the first argument: 7, 3 gives 7.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(7, 3), 7);
    RandomGenerator g(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = g.range(0.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // Of 200000 even draws about twenty fall within 0.0001 of either end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(g.insideUnitCircle()), 1.0f + 1e-6f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // One differing draw is enough, since two seeds may agree now and then.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

// The shared generator promises the same sequence on every platform and build: pinned here against values
// worked out independently of this code (xoshiro256** seeded through splitmix64).
TEST(Random, TheSequenceOfASeedIsPinned) {
    RandomGenerator bits(42);
    for (const uint64_t expected : {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull,
                                    0xecb8ad4703b360a1ull, 0xfde6dc7fe2ec5e64ull, 0xc50da53101795238ull})
        EXPECT_EQ(bits.next(), expected);
    RandomGenerator draws(1);  // the default seed of a run
    for (const int expected : {702, 520, 574, 391, 697, 143, 71, 381, 867, 551})
        EXPECT_EQ(draws.range(0, 1000), expected);
}
