/*
 * Draws particles into an 800 x 600 headless frame and checks the result by reading pixels back.
 * The suite opens the graphics once, and each test is skipped when that failed. Every test starts
 * with an empty particle list, fixed-step timing and an 8 x 8 white image in slot 0 centred on its
 * handle. litBox finds the bounding box of pixels whose colour is not black. The tests check that
 * a delayed particle is hidden, that text stays centred in its own font, and that drawParticles
 * gives the same frame as drawing the list one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "WorldTestSupport.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "world/Particles.h"

namespace {

// Drawing particles into the headless frame and reading the pixels back.
class ParticlesDraw : public WorldTest {
  protected:
    static void SetUpTestSuite() {
        // Headless mode is set before Graphics, so the window is opened in that mode.
        SetHeadless(true);
        // opened is static, so the result of opening once is seen by every test in the suite.
        opened = Graphics(800, 600, 0);
    }
    void SetUp() override {
        if (!opened) GTEST_SKIP() << "no headless graphics";
        WorldTest::SetUp();
        // Fixed-step timing makes the clock advance by frames rather than real time.
        SetFixedStep(true);
        clearParticles();
        TPixmap dot(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                dot.WritePixel(x, y, 0xFFFFFFFFu);
        particleImages[0] = LoadImage(dot, 0);
        // Mid-handling centres the image on the particle's point: an 8-pixel image at x 100 covers
        // 96 to 103.
        MidHandleImage(particleImages[0].get());
        // The frame is cleared so that litBox sees only what the test draws.
        Cls();
    }
    void TearDown() override {
        clearParticles();
        // The slot-0 image is released so it does not outlive the test.
        particleImages[0].reset();
        SetFixedStep(false);
    }
    // The lit pixels' bounding box in the frame: x1, y1, x2, y2 (x1 > x2 when none).
    static std::array<int, 4> litBox() {
        auto pm = GrabPixmap(0, 0, 800, 600);
        // Starting from the far corners means a frame with nothing lit returns x1 = 800 and x2 =
        // -1.
        std::array<int, 4> box{800, 600, -1, -1};
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (pm->ReadPixel(x, y) & 0xFFFFFFu) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }
    static inline bool opened = false;
};

TEST_F(ParticlesDraw, ADelayedParticleIsInvisibleUntilItStarts) {
    auto p = createParticle(0, 100, 200, 5000, 0, 0, 1, 1, 1, 1, 0.02f, 0.02f);
    // A start time 2000 ms ahead keeps the particle waiting.
    p->startTime = ClockMs() + 2000;
    drawParticles();
    // x1 > x2 means no pixel was lit.
    EXPECT_GT(litBox()[0], litBox()[2]);
    // A start time of 0 is the state a particle has once it has started.
    p->startTime = 0;
    Cls();
    drawParticles();
    // The image is centred on the particle's point.
    EXPECT_EQ(litBox(), (std::array<int, 4>{96, 196, 103, 203}));
}

TEST_F(ParticlesDraw, TextStaysCentredInItsOwnFontWhateverWasSetBefore) {
    const std::string face = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
    FontRef own = LoadImageFont(face, 30);
    FontRef other = LoadImageFont(face, 12);
    if (!own || !other) GTEST_SKIP() << "no font";
    createTextParticle("MMMM", 400, 300, 0, 0, 1, 1, 0.01f, own, newRGB(0, 0, 0), newRGB(255, 255, 255));
    // Another font is made current so the test shows that the text particle draws in its own font.
    SetImageFont(other);
    drawParticles();
    const auto box = litBox();
    // The particle's own font is restored so that TextWidth and TextHeight measure the same text.
    SetImageFont(own);
    const int w = TextWidth("MMMM");
    ASSERT_LT(box[0], box[2]);
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 400, 3);
    EXPECT_NEAR(box[2] - box[0] + 1, w, 4);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 300, TextHeight() / 2.0);
}

// A mixed list: light of several pictures, colours, alphas and scales piled on
// one spot, alpha-blended particles and a can among them. The frame must be the
// one that drawing them one by one in list order gives.
TEST_F(ParticlesDraw, AMixedListLooksAsIfDrawnInListOrder) {
    // Soft round pictures of three sizes (different textures).
    for (int i = 1; i < 4; ++i) {
        // The sizes are 16, 24 and 32 for i = 1, 2, 3.
        const int size = 8 * (i + 1);
        TPixmap pm(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // d is twice the distance from the centre measured along the axes. Alpha falls
                // linearly with it: for size 16, the centre pixel (7, 7) has d = 2 and a = 255 -
                // 510 / 16 = 224, and a corner has d = 30, which clamps to 0.
                const int d = std::abs(2 * x - size + 1) + std::abs(2 * y - size + 1);
                const unsigned a = static_cast<unsigned>(std::max(0, 255 - d * 255 / size));
                // The red and blue parts depend on i, so the three textures differ in colour as
                // well as size.
                pm.WritePixel(x, y, (a << 24) | (0x40u * i) << 16 | 0xC0u << 8 | (0xFFu - 0x30u * i));
            }
        particleImages[i] = LoadImage(pm, FILTEREDIMAGE | MIPMAPPEDIMAGE);
        MidHandleImage(particleImages[i].get());
    }
    auto can = std::make_shared<TPuszka>();
    can->img = particleImages[2];
    can->x = 60;
    can->y = 50;
    can->a = 0.7f;
    for (int i = 0; i < 40; ++i) {
        // i % 4 cycles through the slot-0 image and the three soft ones, so textures alternate
        // throughout the list.
        auto p = createParticle(i % 4, 40.0f + static_cast<float>(i % 7) * 3.3f,
                                40.0f + static_cast<float>(i % 5) * 2.7f, 5000, 0, 0, 0.3f + 0.1f * (i % 6),
                                1, 0.5f + 0.25f * (i % 5), 1, 0.02f, 0.02f,
                                newRGB(255 - 20 * (i % 9), 100 + 15 * (i % 10), 60 + 30 * (i % 6)));
        // i = 5, 16, 27 and 38 are alpha-blended among the other particles.
        if (i % 11 == 5) p->blend = 1;
        // The can is appended right after particle 20, so it sits between particles 20 and 21 in
        // the list.
        if (i == 20) particles.push_back(can);
    }
    const auto draw = [](bool inListOrder) {
        Cls();
        if (inListOrder) {
            for (const auto& p : particles)
                p->draw();
        } else {
            drawParticles();
        }
        // The 120 x 120 corner covers every particle position, the largest images and the can at
        // 60, 50.
        return GrabPixmap(0, 0, 120, 120);
    };
    const PixmapRef expected = draw(true);
    const PixmapRef drawn = draw(false);
    ASSERT_TRUE(expected && drawn);
    int differing = 0, lit = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            // Whole pixel values are compared, alpha included.
            differing += expected->ReadPixel(x, y) != drawn->ReadPixel(x, y);
            lit += (expected->ReadPixel(x, y) & 0xFFFFFFu) != 0;
        }
    // Requiring many lit pixels keeps an empty frame from passing as a match.
    EXPECT_GT(lit, 500);
    EXPECT_EQ(differing, 0);
    // The three extra images are released here. TearDown releases only slot 0.
    for (int i = 1; i < 4; ++i)
        particleImages[i].reset();
}

}  // namespace
