/*
 * Runs a multiplicative congruential generator whose one state nextState advances. RndUnit builds
 * a double from two successive states, and Rnd and Rand scale that unit value to a range.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t kMultiplier = 48271;
constexpr std::int64_t kModulus = 2147483647;
constexpr std::int32_t kFallbackSeed = 4660;

// Unseeded, the generator behaves as if seeded with 0.
std::int32_t state = kFallbackSeed;

std::int32_t nextState() {
    // The product is formed in 64 bits, so it cannot overflow before the modulus is taken.
    state = static_cast<std::int32_t>((state * kMultiplier) % kModulus);
    return state;
}

}  // namespace

void SeedRnd(int seed) {
    std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) & 0x7FFFFFFFu);
    // Zero, and the modulus itself, would make every later state zero, so both fall back to the
    // default seed.
    if (s == 0 || s == 0x7FFFFFFF) s = kFallbackSeed;
    state = s;
}

int RndSeed() {
    return state;
}

double RndUnit() {
    const std::int32_t first = nextState();
    const std::int32_t second = nextState();
    // The masked first state is at most 0x1FFFFFFC and the scaled second term adds less than 4, so
    // the sum stays below the final divisor and the result below 1.
    return (static_cast<double>(first & 0x1FFFFFFC) +
            static_cast<double>(second & 0x1FFFFFF8) / 134217728.0) /
           536870912.0;
}

double Rnd(double a, double b) {
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    return low + RndUnit() * (high - low);
}

int Rand(int a, int b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    // The span is taken in 64 bits, so even the full int range does not overflow.
    const double span = static_cast<double>(high - low + 1);
    const std::int64_t r = low + static_cast<std::int64_t>(std::trunc(RndUnit() * span));
    // The min stops rounding from pushing a draw one past high. For Rand(1, 6), a unit of 0.999
    // gives 1 + trunc(5.994) = 6.
    return static_cast<int>(std::min(r, high));
}
