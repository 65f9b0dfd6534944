// The mouse as screens read it, and cursors.
#include <gtest/gtest.h>

#include "gui/Dim.h"
#include "gui/Mouse.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace {
class MouseTest : public ::testing::Test {
  protected:
    // Clears queued input and parks the pointer at the origin, so the first update of each test
    // compares against (0, 0).
    void SetUp() override {
        FlushMouse();
        FlushKeys();
        InputMouseMove(0, 0);
        m.update();
    }
    TMouse m;
};

// A blank image eight pixels wide per frame and eight high, enough for a cursor strip.
ImageRef strip(int frames) {
    return LoadImage(TPixmap(8 * frames, 8), 0);
}
}  // namespace

TEST_F(MouseTest, MotionIsPositiveTowardsTheTopLeft) {
    InputMouseMove(100, 50);
    m.update();
    InputMouseMove(90, 60);
    m.update();
    // Velocity is previous minus current: 100 - 90 = 10 and 50 - 60 = -10.
    EXPECT_EQ(m.px, 100);
    EXPECT_EQ(m.x, 90);
    EXPECT_EQ(m.vx, 10);   // moved left
    EXPECT_EQ(m.vy, -10);  // moved down
}

TEST_F(MouseTest, AClickIsSeenOnlyInTheFrameItHappened) {
    InputMouseButton(1, true);
    m.update();
    EXPECT_EQ(m.leftPressed, 1);
    EXPECT_EQ(m.leftHolded, 1);
    m.update();  // a second update in the same frame loses the click
    EXPECT_EQ(m.leftPressed, 0);
    EXPECT_EQ(m.leftHolded, 1);
    // clear() drops the held state too, and MouseDown then reports the button released.
    m.clear();
    EXPECT_EQ(m.leftHolded, 0);
    EXPECT_FALSE(MouseDown(1));
}

TEST_F(MouseTest, RectanglesIncludeTheirEdges) {
    InputMouseMove(10, 20);
    m.update();
    struct Case {
        int x, y, w, h;
        bool inside;
    } cases[] = {{10, 20, 0, 0, true}, {0, 0, 10, 20, true}, {11, 20, 5, 5, false}, {0, 0, 9, 30, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(m.inRect(c.x, c.y, c.w, c.h), c.inside) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        TDim d;
        d.x = static_cast<float>(c.x);
        d.y = static_cast<float>(c.y);
        d.w = c.w;
        d.h = c.h;
        EXPECT_EQ(m.inDim(d), c.inside);
    }
}

TEST_F(MouseTest, SetCursorPicksTheLastMatchAndKeepsTheCurrentOneForUnknownIds) {
    m.loadCursor("normal", strip(1), 1, 1);
    m.loadCursor("lapa", strip(1), 1, 1);
    auto secondNormal = strip(1);
    // Ids match without regard to letter case and the last loaded match wins, which is why
    // "Normal" finds secondNormal.
    m.loadCursor("NORMAL", secondNormal, 2, 2);
    m.setCursor("lapa");
    EXPECT_EQ(m.cursorId(), "lapa");
    m.setCursor("nothing-like-this");
    EXPECT_EQ(m.cursorId(), "lapa");
    m.setCursor("Normal");
    EXPECT_EQ(m.cur->_img, secondNormal);
}

TEST(Cursor, AnimatedStripAdvancesByItsFrameTimeAndWraps) {
    SetFixedStep(true);
    TCursor c;
    c._maxFrames = 3;
    c._timeDelta = 100;
    c._time = ClockMs();
    std::vector<int> frames;
    const long start = FrameCount();
    // 60 frames a second: a change every 100 ms is one every six or seven frames.
    for (int i = 0; i < 60; ++i) {
        if (c.update()) frames.push_back(c._frame);
        AdvanceFrame();
    }
    EXPECT_GE(FrameCount() - start, 60);
    ASSERT_GE(frames.size(), 9u);
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], static_cast<int>((i + 1) % 4));

    TCursor still;
    still._maxFrames = 0;
    still._timeDelta = 100;
    // With no frames, update reports no change and the frame stays 0.
    EXPECT_EQ(still.update(), 0);
    EXPECT_EQ(still._frame, 0);
    SetFixedStep(false);
}
