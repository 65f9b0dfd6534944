#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/Random.h"

namespace {

// States after seed 12345 (each = previous * 48271 mod 2147483647) and the unit
// draws they give, ((first & 0x1FFFFFFC) + (second & 0x1FFFFFF8) / 2^27) / 2^29,
// worked out by hand from those states.
TEST(Random, GoldenSequenceForAFixedSeed) {
    SeedRnd(12345);
    EXPECT_EQ(RndSeed(), 12345);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.10996048079683407);
    EXPECT_EQ(RndSeed(), 1558181227);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.7916505766277162);
    EXPECT_EQ(RndSeed(), 2021244883);
    EXPECT_DOUBLE_EQ(RndUnit(), 0.6525632581184266);
    EXPECT_EQ(RndSeed(), 1546689008);

    // Rnd and Rand scale the same draws.
    SeedRnd(12345);
    EXPECT_DOUBLE_EQ(Rnd(10.0, 20.0), 10.0 + 0.10996048079683407 * 10.0);
    EXPECT_EQ(Rand(1, 10), 1 + 7);  // truncate(0.79165 * 10)
}

TEST(Random, SeedIsMaskedAndDegenerateSeedsReplaced) {
    struct Case {
        int seed;
        int state;
    };
    const Case cases[] = {
        {123, 123},
        {0, 4660},
        {0x7FFFFFFF, 4660},
        {-1, 4660},       // all bits set masks to 0x7FFFFFFF
        {INT_MIN, 4660},  // masks to 0
        {static_cast<int>(0x80000005u), 5},
    };
    for (const auto& c : cases) {
        SeedRnd(c.seed);
        EXPECT_EQ(RndSeed(), c.state) << c.seed;
    }
}

TEST(Random, RandIncludesBothEndsInEitherOrder) {
    SeedRnd(777);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int a = Rand(1, 3);
        const int b = Rand(3, 1);
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 3);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 3);
        seen.insert(a);
        seen.insert(b);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Rand(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const int r = Rand(INT_MIN, INT_MAX);
        (void)r;  // the full range must neither overflow nor trap
    }
}

TEST(Random, RndStaysInTheHalfOpenRangeOverAReversedPair) {
    SeedRnd(99);
    for (int i = 0; i < 2000; ++i) {
        const double r = Rnd(5.0, 2.0);
        ASSERT_GE(r, 2.0);
        ASSERT_LT(r, 5.0);
        const double u = Rnd();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(Random, SameSeedSameSequence) {
    SeedRnd(2024);
    double first[5];
    for (double& v : first)
        v = RndUnit();
    SeedRnd(2024);
    for (double v : first)
        EXPECT_EQ(RndUnit(), v);
}

}  // namespace
