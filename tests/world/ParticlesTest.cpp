/*
 * Tests how particles update on the virtual clock, frame by frame. Each test starts with
 * fixed-step timing, the random generator seeded with 7 and an empty particle list. frame()
 * advances the clock by one frame and then updates all particles, and framesUntilGone counts such
 * frames until a particle leaves the list. The cases cover easing toward targets, ending by fade,
 * scale or lifetime, delayed start, text particles, the can that pours food or water, clearing the
 * list mid-pour, and the dog hooks that create particles and remove stuff stacks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldTestSupport.h"
#include "gui/Delta.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "world/Element.h"
#include "world/Particles.h"
#include "world/StuffItem.h"

namespace {

// The virtual clock: each frame is 1000 / 60 ms.
class Particles : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetFixedStep(true);
        // A fixed seed makes the random stream particles repeat on every run.
        SeedRnd(7);
        clearParticles();
    }
    void TearDown() override {
        clearParticles();
        SetFixedStep(false);
    }
    static void frame() {
        // The clock is advanced before the update, so the update sees the new frame's time.
        AdvanceFrame();
        updateParticles();
    }
    static bool listed(const ParticleRef& p) {
        return std::find(particles.begin(), particles.end(), p) != particles.end();
    }
    // Frames until p leaves the list (at most limit).
    static int framesUntilGone(const ParticleRef& p, int limit = 100000) {
        int n = 0;
        // The limit ends the loop if the particle never leaves.
        while (listed(p) && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(Particles, ApproachGrowsOrShrinksAndStopsAtTheTarget) {
    struct Case {
        float value, target, speed, delta, expected;
    } cases[] = {
        {0, 1, 0.02f, 1, 0.02f},  {0.99f, 1, 0.02f, 1, 1},      {1, 0, 0.02f, 1, 0.98f},
        {0.01f, 0, 0.02f, 1, 0},  {0.5f, 0.5f, 0.02f, 1, 0.5f}, {0, 1, 0.02f, 2, 0.04f},
        {2, 1.5f, 0.3f, 1, 1.7f}, {1.6f, 1.5f, 0.3f, 1, 1.5f},
    };
    for (const auto& c : cases) {
        // The step is speed x delta and is clamped at the target: 0 with delta 2 gives 0.04, 2
        // toward 1.5 gives 1.7, and 1.6 would overshoot to 1.3, so it stops at 1.5.
        delta = c.delta;
        EXPECT_FLOAT_EQ(particleApproach(c.value, c.target, c.speed), c.expected)
            << c.value << " -> " << c.target;
    }
    // delta is shared, so it is set back to one step per frame.
    delta = 1;
}

TEST_F(Particles, FadingToZeroEndsBeforeTheLifetime) {
    // Alpha starts at 1 with target 0 and falls by 0.02 a frame, so it reaches 0 after 50 frames,
    // long before the 100000 ms lifetime.
    auto p = createParticle(3, 10, 20, 100000, 1, -2, 1, 0, 1, 1, 0.02f, 0.02f);
    EXPECT_EQ(p->rgb->r, 255);  // white without a colour
    EXPECT_EQ(p->blend, 0);
    EXPECT_EQ(p->time, 100000);
    // lifeTime is the creation time plus the duration.
    EXPECT_EQ(p->lifeTime, ClockMs() + 100000);
    EXPECT_EQ(framesUntilGone(p), 50);
}

TEST_F(Particles, LifetimeEndsAParticleThatKeepsItsLooks) {
    // Alpha starts and stays at 1, so only the 1000 ms lifetime can end the particle.
    auto p = createParticle(0, 0, 0, 1000, 0.5f, 0, 1, 1, 1, 1, 0.02f, 0.02f);
    const int start = ClockMs();
    framesUntilGone(p);
    EXPECT_GT(ClockMs(), start + 1000);
    // 17 ms is one frame of 1000 / 60 ms, rounded up.
    EXPECT_LE(ClockMs(), start + 1000 + 17);
    EXPECT_FLOAT_EQ(p->a, 1);
}

TEST_F(Particles, DelayedParticleWaitsThenLivesItsFullDuration) {
    auto p = createParticle(0, 100, 100, 5000, 1, 0, 1, 1, 1, 1, 0.02f, 0.02f);
    const int start = ClockMs();
    p->startTime = start + 2000;
    while (ClockMs() <= start + 2000) {
        frame();
        ASSERT_TRUE(listed(p));
        ASSERT_FLOAT_EQ(p->x, 100);  // motionless while waiting
    }
    // The frame that starts it only sets the clock.
    EXPECT_EQ(p->startTime, 0);
    // After a delay, the lifetime is counted from the start, not from creation.
    EXPECT_EQ(p->lifeTime, ClockMs() + 5000);
    EXPECT_FLOAT_EQ(p->x, 100);
    frame();
    // Movement begins on the frame after the start: ax = 1 moves x by 1 a frame.
    EXPECT_FLOAT_EQ(p->x, 101);
    framesUntilGone(p);
    EXPECT_GT(ClockMs(), start + 7000);
    // Two frames of slack: one for the start frame and one for the rounding.
    EXPECT_LE(ClockMs(), start + 7000 + 34);
}

TEST_F(Particles, ScaleStopsExactlyAtItsTargetAndZeroEndsIt) {
    auto p = createParticle(0, 0, 0, 100000, 0, 0, 1, 1, 2, 1, 0.02f, 0.3f);
    for (int i = 0; i < 3; ++i)
        frame();
    // The scale steps from 2 by 0.3 a frame: 1.7, 1.4, 1.1, and then it is clamped to exactly 1.
    EXPECT_NEAR(p->s, 1.1f, 1e-5);
    frame();
    EXPECT_EQ(p->s, 1.0f);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(p->s, 1.0f);
    EXPECT_TRUE(listed(p));

    // Scale 0.5 with target 0 at 0.1 a frame reaches 0 after five frames, which ends the particle.
    auto q = createParticle(0, 0, 0, 100000, 0, 0, 1, 1, 0.5f, 0, 0.02f, 0.1f);
    EXPECT_EQ(framesUntilGone(q), 5);
    EXPECT_EQ(q->s, 0.0f);
}

TEST_F(Particles, TextParticleRemovesItselfWhenFaded) {
    // The neighbours before and after move by 1 a frame, which shows that they keep being updated
    // while the text particle is removed.
    auto before = createParticle(0, 0, 0, 100000, 1, 0, 1, 1, 1, 1, 0.02f, 0.02f);
    // Alpha 0.6 falling by 0.005 a frame reaches 0 after about 120 updates.
    auto text = createTextParticle("Posluszenstwo +1", 400, 300, 0, -0.8f, 0.6f, 0, 0.005f, nullptr,
                                   newRGB(0, 0, 0), newRGB(0, 255, 0));
    auto after = createParticle(0, 0, 0, 100000, 1, 0, 1, 1, 1, 1, 0.02f, 0.02f);
    EXPECT_EQ(text->s, 1);
    EXPECT_EQ(text->ds, 1);
    EXPECT_EQ(text->update(), 0);  // it never reports finished
    // One is added for the direct update call above, which ran without a frame.
    const int frames = framesUntilGone(text) + 1;
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);
    // The text rises by 0.8 on every update.
    EXPECT_NEAR(text->y, 300 - 0.8f * frames, 0.01);
    // Its neighbours were updated once per frame all along and stay in order.
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles.front(), before);
    EXPECT_EQ(particles.back(), after);
    // The neighbours had only the frame updates, one fewer than the text particle.
    EXPECT_FLOAT_EQ(before->x, static_cast<float>(frames - 1));
    EXPECT_FLOAT_EQ(after->x, static_cast<float>(frames - 1));
}

TEST_F(Particles, TheCanTipsPoursAndTipsBack) {
    struct Case {
        bool water;
        int n, typ;
        float px, py;
    } cases[] = {{false, 0, 1, 200, 260}, {true, 1, 0, 204, 245}};
    for (const auto& c : cases) {
        clearParticles();
        TObElement bowl;
        bowl.x = 200;
        bowl.y = 300;
        auto can = c.water ? pourWater(bowl, nullptr) : pourFood(bowl, nullptr);
        // The can is placed 25 left of and 60 above the bowl at 200, 300.
        EXPECT_FLOAT_EQ(can->x, 175);
        EXPECT_FLOAT_EQ(can->y, 240);
        EXPECT_EQ(can->n, c.n);
        EXPECT_EQ(can->typ, c.typ);
        EXPECT_EQ(can->state, "START");
        EXPECT_EQ(can->a, 0);
        EXPECT_EQ(can->da, 1);
        // The can's lifetime is very long, so its end comes from its states rather than from time.
        EXPECT_EQ(can->lifeTime, ClockMs() + 10000000);

        int frames = 0;
        while (can->state == "START") {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, 101);  // r passes 100 on the 101st frame
        EXPECT_EQ(can->r, 100);
        EXPECT_EQ(can->a, 1);
        EXPECT_EQ(particles.size(), 1u);

        const int end = can->time;
        // time marks the end of pouring, 1000 ms after tipping finishes.
        EXPECT_EQ(end, ClockMs() + 1000);
        frame();
        ASSERT_EQ(particles.size(), 4u);  // three stream particles a frame
        for (auto it = std::next(particles.begin()); it != particles.end(); ++it) {
            const auto& s = **it;
            EXPECT_EQ(s.blend, 1);
            EXPECT_EQ(s.n, 0);
            // Food streams start at 200, 260 and water streams at 204, 245.
            EXPECT_FLOAT_EQ(s.x, c.px);
            EXPECT_FLOAT_EQ(s.y, c.py);
            EXPECT_GE(s.ax, 3 * 0.342f);  // cos 70 x 3
            EXPECT_LE(s.ax, 5 * 0.643f);  // cos 50 x 5
            EXPECT_GE(s.ay, 3 * 0.766f);
            EXPECT_LE(s.ay, 5 * 0.940f);
            if (c.water) {
                EXPECT_EQ(s.rgb->r, 0);
                EXPECT_GE(s.rgb->g, 200);
            } else {
                EXPECT_GE(s.rgb->r, 110);
                EXPECT_LE(s.rgb->r, 120);
                EXPECT_LE(s.rgb->b, 10);
            }
        }
        // The can keeps pouring until the clock passes the stored end time.
        while (can->state == "WYLEWAJ")
            frame();
        EXPECT_GT(ClockMs(), end);
        EXPECT_LE(ClockMs(), end + 17);
        // Once pouring ends, the alpha target drops to 0, so the can fades out.
        EXPECT_EQ(can->da, 0);
        frame();
        EXPECT_LT(can->r, 100);  // tipping back while it fades
        // One is added for the frame run above. At 0.02 a frame, the fade from 1 takes about 50
        // frames.
        const int fadeFrames = framesUntilGone(can) + 1;
        EXPECT_GE(fadeFrames, 49);
        EXPECT_LE(fadeFrames, 51);
        // The stream lasts about 17 frames after the last drop.
        for (int i = 0; i < 17; ++i)
            frame();
        EXPECT_TRUE(particles.empty());
    }
}

TEST_F(Particles, ClearingDuringAPourRemovesTheCanAndItsStream) {
    TObElement bowl;
    auto can = pourFood(bowl, nullptr);
    // 110 frames is past the 101 tipping frames, so the can is already pouring.
    for (int i = 0; i < 110; ++i)
        frame();
    ASSERT_EQ(can->state, "WYLEWAJ");
    ASSERT_GT(particles.size(), 10u);
    clearParticles();
    EXPECT_TRUE(particles.empty());
    // After clearing, no further stream particles appear because the can itself is gone.
    frame();
    EXPECT_TRUE(particles.empty());
}

}  // namespace

namespace {

// Reuses the Particles setup: fixed step, seeded random generator and an empty list.
class DogHooks : public Particles {};

TEST_F(DogHooks, TheDogsCallsMakeParticlesAndEmptyStacks) {
    // The hooks are reset before they are installed, so only what installWorldDogHooks sets is
    // tested.
    dogHooks = TDogHooks();
    installWorldDogHooks();
    // The last three numbers are the fill colour. The outline comes out black, with a rise of 0.8
    // a frame and a starting alpha of 0.6.
    dogHooks.textParticle("Czujnosc +1", 400, 270, 0, 255, 0);
    ASSERT_EQ(particles.size(), 1u);
    auto text = std::dynamic_pointer_cast<TTextParticle>(particles.back());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Czujnosc +1");
    EXPECT_FLOAT_EQ(text->y, 270);
    EXPECT_FLOAT_EQ(text->ay, -0.8f);
    EXPECT_FLOAT_EQ(text->a, 0.6f);
    EXPECT_EQ(*text->rgb, TRGB(0, 255, 0));
    EXPECT_EQ(*text->outRgb, TRGB(0, 0, 0));

    // A heart uses image 8, is alpha-blended, grows from 0.5 toward 2 and lasts 5000 ms.
    dogHooks.heartParticle(100, 120);
    auto heart = particles.back();
    EXPECT_EQ(heart->n, 8);
    EXPECT_EQ(heart->blend, 1);
    EXPECT_FLOAT_EQ(heart->s, 0.5f);
    EXPECT_FLOAT_EQ(heart->ds, 2);
    EXPECT_EQ(heart->time, 5000);

    auto a = std::make_shared<TStuff>(), b = std::make_shared<TStuff>();
    game.stuff = {a, b};
    dogHooks.removeStack(b);
    EXPECT_EQ(game.stuff, (std::vector<StuffRef>{a}));
    // Removing a stack that is no longer listed leaves the list unchanged.
    dogHooks.removeStack(b);
    EXPECT_EQ(game.stuff.size(), 1u);
    game.stuff.clear();
    // The hooks are shared, so they are reset for later tests.
    dogHooks = TDogHooks();
}

}  // namespace
