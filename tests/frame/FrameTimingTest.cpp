// The frame timer behind `delta`, on the virtual clock.
#include <gtest/gtest.h>

#include "frame/DeltaTime.h"
#include "platform/Clock.h"

namespace {
class FrameTiming : public ::testing::Test {
  protected:
    void SetUp() override { SetFixedStep(true); }
    void TearDown() override { SetFixedStep(false); }
    // Lets n frames of the virtual clock pass, then updates the timer.
    void step(int n) {
        for (int i = 0; i < n; ++i)
            AdvanceFrame();
        t.Update();
    }
    TDeltaTime t;
};
}  // namespace

TEST_F(FrameTiming, DeltaFollowsTheFrameLength) {
    step(0);
    step(1);
    EXPECT_NEAR(t.CurrDelta(), 1.0f, 0.05f);
    step(2);  // 30 frames a second
    EXPECT_NEAR(t.CurrDelta(), 2.0f, 0.05f);
    step(6);  // a long pause...
    EXPECT_NEAR(t.CurrDelta(), 6.0f, 0.1f);
    step(1);  // ...and the next short frame is short again
    EXPECT_NEAR(t.CurrDelta(), 1.0f, 0.05f);
}

TEST_F(FrameTiming, FpsCountsTheLastCompletedSecondWithoutTheFrameThatOpensTheNext) {
    step(1);  // opens the first second (the clock is past the timer's start)
    for (int i = 0; i < 60; ++i)
        step(1);
    EXPECT_EQ(t.FPS(), 0);  // still inside the first second
    step(1);                // opens the next one
    EXPECT_EQ(t.FPS(), 60);
    for (int i = 0; i < 30; ++i)
        step(2);
    step(2);
    EXPECT_EQ(t.FPS(), 30);
}

TEST_F(FrameTiming, SetFpsChangesTheTargetFrameLength) {
    t.SetFPS(30);
    EXPECT_FLOAT_EQ(t.dDelta, 1000.0f / 30.0f);
    step(0);
    step(2);
    EXPECT_NEAR(t.CurrDelta(), 1.0f, 0.05f);
}
