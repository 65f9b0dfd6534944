/*
 * Builds BUTTON items from text through parse and drives them with frame(), which places the
 * pointer, sets the click state and runs one gui update. The tests check the hit box each button
 * kind gets from its image or caption, the over state, the grow-and-snap scale, the blend fade and
 * the four-state cells. They also cover the letter wave of TEXT_SPEC_BUTTON1 and its scale table,
 * and, in GuiAnimButton, how NORMAL, OVER, ACTIVE and UNACTIVE animations of a six-cell strip take
 * turns.
 */
#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class GuiButtons : public GuiTest {
  protected:
    std::shared_ptr<TButton> button(const std::string& keys) {
        // Each call replaces gui, so when a test makes several buttons only the newest one is
        // updated by frame().
        gui = parse("BUTTON b { " + keys + " }");
        return gui->getItemAs<TButton>("b");
    }
    // One frame with the pointer at (x, y).
    void frame(int x, int y, bool pressed = false, bool held = false) {
        pointer(x, y, pressed, held);
        gui->update();
    }
    GuiRef gui;
};

TEST_F(GuiButtons, ImageKindsHitTheCellCentredOnTheAnchor) {
    struct Case {
        const char* name;
        const char* typ;
        int cells;  // cells in the file
        bool vertical;
        const char* extra;
    } cases[] = {
        {"k0.png", "SIMPLE_BUTTON", 1, false, ""},
        {"k1.png", "ANIM_BUTTON", 3, false, "SCHEMAT = \"[NORMAL] 1 2 3\""},
        {"k1v.png", "ANIM_BUTTON", 3, true, "SCHEMAT = \"[NORMAL] 1 2 3\" DIR = V"},
        {"k2.png", "BLEND_BUTTON", 2, false, ""},
        {"k2v.png", "BLEND_BUTTON", 2, true, "DIR = vertical"},
        {"k3.png", "FSTEP_BUTTON", 4, false, "DIR = V"},  // always side by side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ + std::string(" ") + c.name);
        // Every file is 40 by 20 per cell; the FSTEP strip is written side by side even though its
        // item says DIR = V.
        const std::string img = writeStrip(c.name, 40, 20, c.cells, c.vertical);
        auto b = button(std::string("TYP = ") + c.typ + " GFX = \"" + img + "\" POSITION = \"200 100\" " +
                        c.extra);
        ASSERT_TRUE(b->_image);
        EXPECT_EQ(b->_image->frameCount(), c.cells);
        EXPECT_EQ(b->dim.w, 40);
        EXPECT_EQ(b->dim.h, 20);
        // A 40 x 20 cell centred on (200, 100) spans 180..220 by 90..110.
        EXPECT_EQ(b->dim.x1, 180);
        EXPECT_EQ(b->dim.y1, 90);
        EXPECT_EQ(b->dim.x2, 220);
        EXPECT_EQ(b->dim.y2, 110);
        // The bottom-left corner (180, 110) counts as over; one pixel right of the box, at 221,
        // does not.
        frame(180, 110);
        EXPECT_EQ(gui->_over, "b");
        frame(221, 100);
        EXPECT_EQ(gui->_over, "");
    }
}

TEST_F(GuiButtons, MissingImageLeavesAPointBox) {
    auto b = button("TYP = SIMPLE_BUTTON GFX = nothing.png POSITION = \"50 60\"");
    EXPECT_FALSE(b->_image);
    // With no image the box has no size and sits on the anchor point.
    EXPECT_EQ(b->dim.x1, 50);
    EXPECT_EQ(b->dim.x2, 50);
    frame(50, 60);
    EXPECT_EQ(gui->_over, "b");  // the box stays where it was made
}

TEST_F(GuiButtons, SimpleButtonGrowsUnderThePointerAndSnapsBackOnClick) {
    const std::string img = writeStrip("grow.png", 40, 20, 1);
    auto b = button("TYP = SIMPLE_BUTTON GFX = \"" + img + "\" POSITION = \"100 100\"");
    // The scale grows 0.05 a frame while over and stops at 1.1.
    const float expected[] = {1.05f, 1.1f, 1.1f};
    for (float e : expected) {
        frame(100, 100);
        EXPECT_FLOAT_EQ(b->_buttonScale, e);
    }
    frame(100, 100, true);  // snaps to 1.0, then grows one step in the same frame
    EXPECT_FLOAT_EQ(b->_buttonScale, 1.05f);
    frame(100, 100);
    EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
    // Two frames away shrink it back 1.1 -> 1.05 -> 1.0.
    frame(0, 0);
    frame(0, 0);
    EXPECT_FLOAT_EQ(b->_buttonScale, 1.0f);
    EXPECT_EQ(b->cellToDraw(), 0);
}

TEST_F(GuiButtons, BlendButtonFadesItsHoverCellIn) {
    const std::string img = writeStrip("blend.png", 40, 20, 2);
    auto b = button("TYP = BLEND_BUTTON GFX = \"" + img + "\" POSITION = \"100 100\"");
    EXPECT_EQ(b->_buttonAlpha, 0.0f);
    frame(100, 100);
    // The kind's own step (wzr) and the common one (0.05) both apply.
    EXPECT_NEAR(b->_buttonAlpha, 0.08f, 1e-6);
    for (int i = 0; i < 20; ++i)
        frame(100, 100);
    // Twenty more frames saturate at 1.0, and leaving takes the same 0.08 off.
    EXPECT_EQ(b->_buttonAlpha, 1.0f);
    frame(0, 0);
    EXPECT_NEAR(b->_buttonAlpha, 0.92f, 1e-6);
}

TEST_F(GuiButtons, FourStateButtonCells) {
    const std::string img = writeStrip("four.png", 40, 20, 4);
    auto b = button("TYP = FSTEP_BUTTON GFX = \"" + img + "\" POSITION = \"100 100\"");
    struct Case {
        int x;
        bool pressed, held;
        int active;
        int cell;
    } cases[] = {
        {0, false, false, 1, 0}, {100, false, false, 1, 1}, {100, true, true, 1, 2}, {100, false, true, 1, 2},
        {0, false, false, 0, 3}, {100, true, true, 0, 3},  // inactive under the pointer: never over
    };
    for (const auto& c : cases) {
        b->setState(1, c.active);
        frame(c.x, 100, c.pressed, c.held);
        EXPECT_EQ(b->cellToDraw(), c.cell) << c.x << c.pressed << c.held << c.active;
    }
}

TEST_F(GuiButtons, TextButtonsMeasureTheirCaption) {
    const std::string font = testFontPath();
    parse("FONT f { URL = \"" + font + "\" SIZE = 20 }");
    auto t = button("TYP = TEXT_BUTTON FONT = f TXT = \"Start gry\" POSITION = \"300 200\"");
    // The test measures with the same font at size 20 as the FONT item.
    SetImageFont(LoadImageFont(font, 20));
    const int w = TextWidth("Start gry"), h = TextHeight();
    EXPECT_EQ(t->dim.w, w);
    // Half widths use integer division, so for an odd width the box spans one pixel less than w.
    EXPECT_EQ(t->dim.x1, 300 - w / 2);
    EXPECT_EQ(t->dim.x2, 300 + w / 2);
    EXPECT_EQ(t->dim.y1, 200 - h);  // twice the text height, centred on y
    EXPECT_EQ(t->dim.y2, 200 + h);
    // A new caption is measured at the next hit test.
    t->_txt = "A";
    frame(0, 0);
    EXPECT_EQ(t->dim.w, TextWidth("A"));

    auto s = button("TYP = TEXT_SPEC_BUTTON1 FONT = f TXT = \"Hop hop\" POSITION = \"300 200\"");
    SetImageFont(LoadImageFont(font, 20));
    int sum = 0;
    for (char c : std::string("Hop hop"))
        sum += TextWidth(std::string(1, c)) + 3;
    // _textWidth is taken from the letter O rather than from the caption.
    EXPECT_EQ(s->_textWidth, TextWidth("O"));
    EXPECT_EQ(s->_textHeight, TextHeight());
    EXPECT_EQ(s->dim.w, sum);
    EXPECT_EQ(s->dim.x1, 300 - sum / 2);
    EXPECT_EQ(s->dim.x2, 300 + sum / 2);
    EXPECT_EQ(s->dim.y1, 200 - TextHeight());  // one text height above y
    EXPECT_EQ(s->dim.y2, 200);
    // The top edge 200 - TextHeight() is inside, while 201, below the anchor, is outside.
    frame(300, 200 - TextHeight());
    EXPECT_EQ(gui->_over, "b");
    frame(300, 201);
    EXPECT_EQ(gui->_over, "");
}

TEST_F(GuiButtons, TextButtonSnapsBackWhileHeld) {
    auto t = button("TYP = TEXT_BUTTON TXT = \"OK\" POSITION = \"100 100\"");
    frame(100, 100);
    frame(100, 100);
    EXPECT_FLOAT_EQ(t->_buttonScale, 1.1f);
    // Holding without a fresh press still snaps to 1.0 and grows one step, so each held frame ends
    // at 1.05.
    frame(100, 100, false, true);
    EXPECT_FLOAT_EQ(t->_buttonScale, 1.05f);
    frame(100, 100, false, true);
    EXPECT_FLOAT_EQ(t->_buttonScale, 1.05f);
}

TEST_F(GuiButtons, WaveTravelsAlongTheCaption) {
    auto s = button("TYP = TEXT_SPEC_BUTTON1 TXT = \"ab cd\" POSITION = \"100 100\"");
    // The box is widened to 0..1000 so the pointer at (10, 10) stays over it.
    s->dim.x1 = s->dim.y1 = 0;
    s->dim.x2 = s->dim.y2 = 1000;
    frame(10, 10);  // 0.08 letters a frame
    EXPECT_NEAR(s->_chrN, 0.08f, 1e-6);
    EXPECT_NEAR(s->_textScale[0], 1.16f, 1e-4);  // d = 0.08 -> 1 + 0.08 x 2
    s->_chrN = 1.95f;
    frame(10, 10);  // 2.03 lands on the blank, which is skipped
    // 1.95 + 0.08 = 2.03 falls on the space at index 2, so one is added, and letter 3 gets 1 +
    // 0.03 x 2.
    EXPECT_NEAR(s->_chrN, 3.03f, 1e-4);
    EXPECT_NEAR(s->_textScale[3], 1.06f, 1e-4);
    // Only the letter under the wave is scaled; the rest stay 1.
    for (int j : {0, 1, 2, 4})
        EXPECT_EQ(s->_textScale[j], 1.0f);
    s->_chrN = 3.5f;
    // delta 0 keeps the wave still so d is exactly 0.5; it is put back to 1 right after the frame.
    delta = 0;
    frame(10, 10);  // d = 0.5 exactly -> 1.5 + 0.5 x 2
    delta = 1;
    EXPECT_FLOAT_EQ(s->_textScale[3], 2.5f);
    s->_chrN = 3.62f;
    frame(10, 10);  // d = 0.7 -> 1.5 - 0.2 x 2
    EXPECT_NEAR(s->_textScale[3], 1.1f, 1e-4);
    s->_chrN = 4.95f;
    frame(10, 10);  // past the end: back to 0
    // 4.95 + 0.08 = 5.03 is past the five letters, so the wave restarts at 0.
    EXPECT_NEAR(s->_chrN, 0.0f, 1e-6);
    // Moving the pointer out of the box resets the position and every scale.
    frame(500, 2000);
    EXPECT_EQ(s->_chrN, 0.0f);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(s->_textScale[j], 1.0f);
}

TEST_F(GuiButtons, WaveCaptionLongerThanTheScaleTable) {
    auto s = button("TYP = TEXT_SPEC_BUTTON1 POSITION = \"100 100\"");
    // A 200-letter caption ends exactly at the last index the test reads, 199; a 260-letter one
    // runs past it.
    for (int len : {200, 260}) {
        s->_txt = std::string(len, 'x');
        s->dim.x1 = s->dim.y1 = 0;
        s->dim.x2 = s->dim.y2 = 1000;
        // 199.5 + 0.08 = 199.58 gives d = 0.58 for letter 199.
        s->_chrN = 199.5f;
        frame(10, 10);
        EXPECT_NEAR(s->_textScale[199], 1.34f, 1e-4);  // d = 0.58 -> 1.5 - 0.08 x 2
        s->_chrN = 230.0f;
        frame(10, 10);  // letters past the table are drawn unscaled
        // At 230.08 the 200-letter caption has ended and wraps to 0, while the 260-letter one
        // keeps going.
        if (len == 200) {
            EXPECT_NEAR(s->_chrN, 0.0f, 1e-6);
        } else {
            EXPECT_NEAR(s->_chrN, 230.08f, 1e-3);
        }
        for (float v : s->_textScale)
            EXPECT_EQ(v, 1.0f);
    }
}

// Cells 1-2 NORMAL, 3-4 OVER, 5 ACTIVE, 6 UNACTIVE, 100 ms each.
class GuiAnimButton : public GuiButtons {
  protected:
    void SetUp() override {
        GuiButtons::SetUp();
        img = writeStrip("states.png", 20, 20, 6);
    }
    std::shared_ptr<TButton> make(const std::string& schema) {
        auto b = button("TYP = ANIM_BUTTON GFX = \"" + img + "\" POSITION = \"100 100\" SCHEMAT = \"" +
                        schema + "\"");
        b->dim.w = 20;
        return b;
    }
    // Names the playing animation by looking aktAnim up in animName.
    std::string current(const std::shared_ptr<TButton>& b) { return b->_animData.animName[b->aktAnim]; }
    // Runs frames until the playing animation completes a cycle.
    void finishCycle(const std::shared_ptr<TButton>& b, int x) {
        const int anim = b->aktAnim;
        // Stops when the animation changes, when _wykonano reports a finished cycle, or after 200
        // frames so a stuck state cannot hang the test.
        for (int i = 0; i < 200 && b->aktAnim == anim && !b->_wykonano; ++i) {
            frames(1);
            frame(x, 100);
        }
    }
    std::string img;
};

TEST_F(GuiAnimButton, SchemaReadsNamesTimesAndCells) {
    auto b = make("[NORMAL (80)] 1 2 [over] 3 4 [ACTIVE ( 120 )] 5 [UNACTIVE] 6 [NORMAL] 2");
    const auto& d = b->_animData;
    // Four names, since the second NORMAL joins the first; names are uppercased and times in
    // parentheses may have spaces inside.
    EXPECT_EQ(d.anims, 4);
    EXPECT_EQ(d.animName[0], "NORMAL");
    EXPECT_EQ(d.animName[1], "OVER");
    // A second NORMAL appends its cells and sets its frame time again.
    EXPECT_EQ(d.frames[0], 3);
    EXPECT_EQ(d.maxFrames[0], 3);
    EXPECT_EQ(d.frameN[0][2], 2);
    // The second NORMAL gives no time, and its 500 replaces the 80 given first.
    EXPECT_EQ(d.frameDelta[0], 500);
    EXPECT_EQ(d.frameDelta[2], 120);
    EXPECT_EQ(b->frames, 6);
    EXPECT_EQ(b->_animNormal, 0);
    EXPECT_EQ(b->_animOver, 1);
    EXPECT_EQ(b->_animActive, 2);
    EXPECT_EQ(b->_animUnActive, 3);
    EXPECT_TRUE(b->_activeFlag && b->_overFlag && b->_unactiveFlag);
    EXPECT_EQ(b->_image->frameCount(), 6);
    EXPECT_EQ(current(b), "NORMAL");
    EXPECT_EQ(b->cellToDraw(), 0);
    // setDeltaTime(40, 1) sets the frame time of animation 1, OVER.
    b->setDeltaTime(40, 1);
    EXPECT_EQ(d.frameDelta[1], 40);
    EXPECT_EQ(fatalOf([&] { b->playAnim("jump"); }),
              "Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :jump");
}

TEST_F(GuiAnimButton, StateMachine) {
    auto b = make("[NORMAL (100)] 1 2 [OVER (100)] 3 4 [ACTIVE (100)] 5 [UNACTIVE (100)] 6");
    frame(0, 0);
    EXPECT_EQ(current(b), "NORMAL");
    frame(100, 100);  // NORMAL -> OVER at once
    EXPECT_EQ(current(b), "OVER");
    // cellToDraw is zero-based: OVER's first cell 3 draws as 2, ACTIVE's cell 5 as 4.
    EXPECT_EQ(b->cellToDraw(), 2);
    frame(100, 100, true);  // a click while over -> ACTIVE
    EXPECT_EQ(current(b), "ACTIVE");
    EXPECT_EQ(b->cellToDraw(), 4);
    finishCycle(b, 100);  // ACTIVE completes while over -> OVER
    frame(100, 100);
    EXPECT_EQ(current(b), "OVER");
    frame(0, 0);  // leaving -> NORMAL
    EXPECT_EQ(current(b), "NORMAL");
    frame(100, 100, true);  // clicked from NORMAL: ACTIVE, then OVER replaces it
    EXPECT_EQ(current(b), "OVER");
    // Making the button inactive while over switches to UNACTIVE, drawn as cell 5.
    b->setState(1, 0);
    frame(100, 100);
    EXPECT_EQ(current(b), "UNACTIVE");
    EXPECT_EQ(b->cellToDraw(), 5);
    finishCycle(b, 100);
    frame(100, 100);  // still inactive: UNACTIVE again
    EXPECT_EQ(current(b), "UNACTIVE");
    b->setState(1, 1);
    finishCycle(b, 0);
    frame(0, 0);
    EXPECT_EQ(current(b), "NORMAL");
}

TEST_F(GuiAnimButton, WithoutActiveTheFirstAnimationTakesTheActiveBranch) {
    auto b = make("[NORMAL (100)] 1 2 [OVER (100)] 3 4");
    frame(100, 100);
    EXPECT_EQ(current(b), "NORMAL");  // waits for the NORMAL cycle to complete
    int steps = 0;
    while (current(b) == "NORMAL" && steps < 100) {
        frames(1);
        frame(100, 100);
        ++steps;
    }
    EXPECT_EQ(current(b), "OVER");
    // About 12 frames at 60 a second make the 200 ms of two NORMAL cells.
    EXPECT_GE(steps, 12);  // two frames of 100 ms
}

TEST_F(GuiAnimButton, FramesAdvanceOnTheClockAndWrap) {
    auto b = make("[NORMAL (100)] 1 2 3");
    std::vector<int> cells;
    for (int i = 0; i < 24; ++i) {  // 400 ms
        frames(1);
        frame(0, 0);
        // Only changes are recorded, so the list shows the order of cells rather than how long
        // each stayed.
        if (cells.empty() || cells.back() != b->cellToDraw()) cells.push_back(b->cellToDraw());
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 0}));
    // A screen's own animation returns to NORMAL once played.
    auto s = make("[NORMAL (100)] 1 [WAG (100)] 2 3");
    s->playAnim("wag");
    EXPECT_EQ(current(s), "WAG");
    finishCycle(s, 0);
    frame(0, 0);
    EXPECT_EQ(current(s), "NORMAL");
}
