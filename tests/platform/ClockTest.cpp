#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/FrameLimiter.h"

namespace {

struct LimiterCase {
    int rate;
    std::vector<int> steps;  // how far the target moves on successive frames
};

void PrintTo(const LimiterCase& c, std::ostream* os) {
    *os << c.rate << " Hz";
}

class FrameLimiterSteps : public ::testing::TestWithParam<LimiterCase> {};

TEST_P(FrameLimiterSteps, TargetAdvancesByPeriodPlusCarriedRemainder) {
    const LimiterCase& c = GetParam();
    TFrameLimiter limiter;
    limiter.reset(c.rate, 1000);
    int previous = limiter.target();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // The clock stands still, so every frame has to wait for its target.
        int wait = limiter.step(1000);
        EXPECT_EQ(limiter.target() - previous, c.steps[i]) << "frame " << i;
        EXPECT_EQ(wait, limiter.target() - 1000) << "frame " << i;
        previous = limiter.target();
    }
}

INSTANTIATE_TEST_SUITE_P(LimiterRates, FrameLimiterSteps,
                         ::testing::Values(LimiterCase{60, {16, 17, 17, 16, 17, 17, 16, 17, 17}},
                                           LimiterCase{50, {20, 20, 20, 20}},
                                           LimiterCase{75, {13, 13, 14, 13, 13, 14}},
                                           LimiterCase{1000, {1, 1, 1}},
                                           // A rate that is not positive paces at 60.
                                           LimiterCase{0, {16, 17, 17}}));

TEST(FrameLimiter, SixtyFramesTakeOneSecond) {
    TFrameLimiter limiter;
    limiter.reset(60, 0);
    for (int i = 0; i < 60; ++i)
        limiter.step(0);
    EXPECT_EQ(limiter.target(), 1000);
}

TEST(FrameLimiter, LateFrameMovesTargetToNowWithoutSleeping) {
    TFrameLimiter limiter;
    limiter.reset(60, 0);
    EXPECT_EQ(limiter.step(0), 16);
    // The frame took far longer than its period: no sleep, no catching up.
    EXPECT_EQ(limiter.step(500), 0);
    EXPECT_EQ(limiter.target(), 500);
    // The next frame is paced from the present again.
    EXPECT_EQ(limiter.step(500), 17);
    EXPECT_EQ(limiter.target(), 517);
    // Exactly on target counts as late: no sleep.
    EXPECT_EQ(limiter.step(533), 0);
    EXPECT_EQ(limiter.target(), 533);
}

TEST(Clock, FixedStepIsFrameCountAtSixtyHertz) {
    SetFixedStep(true);
    // Align to a whole second of virtual time so the offsets below are exact.
    while (FrameCount() % 60 != 0)
        AdvanceFrame();
    const long base = FrameCount();
    const int baseMs = ClockMs();
    EXPECT_EQ(baseMs, static_cast<int>(base * 1000 / 60));
    const struct {
        long frame;
        int ms;
    } table[] = {{0, 0}, {1, 16}, {2, 33}, {3, 50}, {60, 1000}};
    for (const auto& row : table) {
        while (FrameCount() < base + row.frame)
            AdvanceFrame();
        EXPECT_EQ(ClockMs() - baseMs, row.ms) << "frame " << row.frame;
    }
    // Nothing sleeps in fixed-step mode.
    Delay(3600 * 1000);
    EXPECT_EQ(ClockMs() - baseMs, 1000);
    SetFixedStep(false);
    EXPECT_FALSE(FixedStep());
}

TEST(Clock, RealClockIsMonotonic) {
    SetFixedStep(false);
    int a = ClockMs();
    Delay(2);
    int b = ClockMs();
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
}

}  // namespace
