#include <gtest/gtest.h>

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
        SetHeadless(true);
        opened = Graphics(800, 600, 0);
    }
    void SetUp() override {
        if (!opened) GTEST_SKIP() << "no headless graphics";
        WorldTest::SetUp();
        SetFixedStep(true);
        clearParticles();
        TPixmap dot(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                dot.WritePixel(x, y, 0xFFFFFFFFu);
        particleImages[0] = LoadImage(dot, 0);
        MidHandleImage(particleImages[0].get());
        Cls();
    }
    void TearDown() override {
        clearParticles();
        particleImages[0].reset();
        SetFixedStep(false);
    }
    // The lit pixels' bounding box in the frame: x1, y1, x2, y2 (x1 > x2 when none).
    static std::array<int, 4> litBox() {
        auto pm = GrabPixmap(0, 0, 800, 600);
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
    p->startTime = ClockMs() + 2000;
    drawParticles();
    EXPECT_GT(litBox()[0], litBox()[2]);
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
    SetImageFont(other);
    drawParticles();
    const auto box = litBox();
    SetImageFont(own);
    const int w = TextWidth("MMMM");
    ASSERT_LT(box[0], box[2]);
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 400, 3);
    EXPECT_NEAR(box[2] - box[0] + 1, w, 4);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 300, TextHeight() / 2.0);
}

}  // namespace
