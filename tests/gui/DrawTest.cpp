/*
 * Renders parsed GUIs into an 800 x 600 headless frame and checks single pixels or whole
 * rectangles against the solid colours that writeStrip writes. The suite opens the graphics once.
 * Each test then resets the drawing state, so its pixels depend only on what it draws itself.
 * frame() is the usual step: place the pointer, update, clear, draw, then read the pixels back.
 * Button cells are centred on their anchor while ANIM cells are drawn from their top-left corner,
 * and the text tests check colour channels rather than glyph shapes.
 */
#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/Paragraph.h"
#include "gui/SkinAnimation.h"
#include "gui/TextEntry.h"
#include "gui/TextWidget.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

// Drawing into the headless 800 x 600 frame and reading the pixels back.
class GuiDraw : public GuiTest {
  protected:
    // Runs once before the suite. If the open fails, opened stays false and every test skips in
    // SetUp instead of reading pixels from a frame that does not exist.
    static void SetUpTestSuite() {
        SetHeadless(true);
        opened = Graphics(800, 600, 0);
    }
    void SetUp() override {
        if (!opened) GTEST_SKIP() << "no headless graphics";
        GuiTest::SetUp();
        // Clearing the frame and resetting blend, colour, alpha and scale keeps a previous test's
        // drawing state out of this test's pixels.
        Cls();
        SetBlend(3);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetScale(1, 1);
    }
    static unsigned rgbAt(int x, int y) {
        auto pm = GrabPixmap(x, y, 1, 1);
        // The alpha byte is masked off so results compare directly with cellColour's 0xRRGGBB
        // values. A failed grab yields 0xDEAD, which matches neither 0 nor any colour these checks
        // expect.
        return pm ? pm->ReadPixel(0, 0) & 0xFFFFFFu : 0xDEADu;
    }
    // Every lit pixel of a rectangle.
    static std::vector<unsigned> litPixels(int x, int y, int w, int h) {
        std::vector<unsigned> lit;
        auto pm = GrabPixmap(x, y, w, h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (unsigned p = pm->ReadPixel(i, j) & 0xFFFFFFu) lit.push_back(p);
        return lit;
    }
    // Updates with the pointer at (x, y), then clears and draws the GUI.
    void frame(const GuiRef& gui, int x, int y, bool pressed = false, bool held = false) {
        // The update comes before drawing so hover, press and fade changes show in the same frame.
        // Cls wipes the previous frame first.
        pointer(x, y, pressed, held);
        gui->update();
        Cls();
        gui->draw();
    }
    static bool opened;
};

bool GuiDraw::opened = false;

TEST_F(GuiDraw, ImageButtonsShowTheirCell) {
    // Each button's 40 x 20 cell is centred on its anchor, so the one at x = 100 starts at x = 80
    // and x = 79 stays black. The second strip is stacked vertically for the DIR = V button.
    const std::string four = writeStrip("d_four.png", 40, 20, 4);
    const std::string two = writeStrip("d_two.png", 40, 20, 2, true);
    const std::string six = writeStrip("d_six.png", 40, 20, 6);
    auto gui = parse("BUTTON f { TYP = FSTEP_BUTTON GFX = \"" + four +
                     "\" POSITION = \"100 100\" }\n"
                     "BUTTON b { TYP = BLEND_BUTTON DIR = V GFX = \"" +
                     two +
                     "\" POSITION = \"300 100\" }\n"
                     "BUTTON a { TYP = ANIM_BUTTON GFX = \"" +
                     six + "\" POSITION = \"500 100\" SCHEMAT = \"[NORMAL] 3 4 [OVER] 6\" }\n");
    // With the pointer at (0, 0) nothing is hovered. The step and blend buttons show cell 0, and
    // the animated one shows NORMAL's entry 3.
    frame(gui, 0, 0);
    EXPECT_EQ(rgbAt(100, 100), cellColour(0));
    EXPECT_EQ(rgbAt(300, 100), cellColour(0));
    EXPECT_EQ(rgbAt(500, 100), cellColour(2));  // cells count from 1 in the schema
    EXPECT_EQ(rgbAt(79, 100), 0u);
    // Pressed and held over the step button, it shows cell index 2.
    frame(gui, 100, 100, true, true);
    EXPECT_EQ(rgbAt(100, 100), cellColour(2));
    gui->getItem("f")->setState(1, 0);
    frame(gui, 100, 100);
    EXPECT_EQ(rgbAt(100, 100), cellColour(3));  // inactive, even under the pointer
    // Twenty hovered updates are enough for the blend button to finish fading from cell 0 to its
    // hover cell.
    for (int i = 0; i < 20; ++i)
        frame(gui, 300, 100);
    EXPECT_EQ(rgbAt(300, 100), cellColour(1));  // the hover cell has faded in
    // Without ACTIVE, NORMAL turns to OVER only when its cycle completes.
    for (int i = 0; i < 70; ++i) {
        // After 70 clock frames under the pointer, OVER's only entry, 6, is shown as cell index 5.
        frames(1);
        frame(gui, 500, 100);
    }
    EXPECT_EQ(rgbAt(500, 100), cellColour(5));
    gui->getItem("a")->setState(0, 1);
    frame(gui, 0, 0);
    EXPECT_EQ(rgbAt(500, 100), 0u);  // hidden widgets are not drawn
}

TEST_F(GuiDraw, SimpleButtonGrowsAroundItsCentre) {
    // One 40 x 20 cell centred on (200, 200) spans x 180..219 at normal size, so x = 221 is black.
    const std::string img = writeStrip("d_simple.png", 40, 20, 1);
    auto gui = parse("BUTTON s { TYP = SIMPLE_BUTTON GFX = \"" + img + "\" POSITION = \"200 200\" }");
    frame(gui, 0, 0);
    EXPECT_EQ(rgbAt(219, 200), cellColour(0));
    EXPECT_EQ(rgbAt(221, 200), 0u);
    frame(gui, 200, 200);
    frame(gui, 200, 200);  // 110 %: 44 pixels wide
    // The cell stays centred as it grows, 22 pixels to each side: 178..221, with x = 223 still
    // black.
    EXPECT_EQ(rgbAt(221, 200), cellColour(0));
    EXPECT_EQ(rgbAt(178, 200), cellColour(0));
    EXPECT_EQ(rgbAt(223, 200), 0u);
}

TEST_F(GuiDraw, FrameAnimationDrawsFromItsCorner) {
    // An ANIM is placed by its top-left corner at (30, 40), so each 16 x 8 cell covers x 30..45
    // and y 40..47.
    const std::string strip = writeStrip("d_anim.png", 16, 8, 3);
    auto gui = parse("ANIM a { POSITION = \"30 40\" GFX = \"" + strip +
                     "\" SCHEMAT = \"[NORMAL LOOP 100] 0 1 2\" }");
    auto a = gui->getItemAs<TSkinAnimation>("a");
    Cls();
    gui->draw();
    EXPECT_TRUE(litPixels(0, 0, 100, 100).empty());  // position 0 shows nothing
    // Steps the clock one frame at a time until the animation leaves position 0.
    while (a->_frame == 0) {
        frames(1);
        gui->update();
    }
    Cls();
    gui->draw();
    EXPECT_EQ(rgbAt(30, 40), cellColour(1));
    EXPECT_EQ(rgbAt(45, 47), cellColour(1));
    // The pixels just right of and just left of the cell must be black.
    EXPECT_EQ(rgbAt(46, 40), 0u);
    EXPECT_EQ(rgbAt(29, 40), 0u);
}

TEST_F(GuiDraw, APictureAfterAColouredTextKeepsItsOwnColours) {
    // TEXT is declared first, so it is drawn first, in green. The picture drawn after it must
    // still read exactly cellColour(0), which shows the text colour does not tint it.
    const std::string strip = writeStrip("d_after_text.png", 16, 8, 1);
    const std::string font = testFontPath();
    auto gui = parse("FONT f { URL = \"" + font + "\" SIZE = 20 }\n" +
                     "TEXT t { POSITION = \"200 60 120\" RGB = \"0 255 0\" FONT = f TXT = \"green\" }\n" +
                     "ANIM a { POSITION = \"30 40\" GFX = \"" + strip + "\" SCHEMAT = \"[NORMAL 1] 0\" }");
    auto a = gui->getItemAs<TSkinAnimation>("a");
    while (a->_frame == 0) {
        frames(1);
        gui->update();
    }
    Cls();
    gui->draw();
    EXPECT_EQ(rgbAt(30, 40), cellColour(0));
}

TEST_F(GuiDraw, TextWidgetDrawsItsParagraph) {
    const std::string font = testFontPath();
    auto gui = parse(
        "FONT f { URL = \"" + font + "\" SIZE = 20 }\n" +
        "TEXT t { POSITION = \"50 60 120\" RGB = \"0 255 0\" FONT = f TXT = \"one two three four five\" }");
    auto t = gui->getItemAs<TText>("t");
    Cls();
    gui->draw();
    SetImageFont(t->_font);
    const int lh = TextHeight();
    EXPECT_GT(t->dim.h, lh);  // wrapped onto several lines
    EXPECT_EQ(t->dim.h % lh, 0);
    const auto lit = litPixels(50, 60, 120, t->dim.h);
    ASSERT_FALSE(lit.empty());
    for (unsigned p : lit)
        EXPECT_EQ(p & 0xFF00FFu, 0u);                        // green only
    // The wrap region ends at 50 + 120 = 170, so from x = 171 on nothing may be lit.
    EXPECT_TRUE(litPixels(171, 60, 200, t->dim.h).empty());  // nothing past the width
    // At alpha 0 nothing is drawn.
    t->_alpha = 0;
    Cls();
    gui->draw();
    EXPECT_TRUE(litPixels(50, 60, 120, 100).empty());
}

TEST_F(GuiDraw, InactiveTextButtonIsGrey) {
    const std::string font = testFontPath();
    auto gui =
        parse("FONT f { URL = \"" + font + "\" SIZE = 30 }\n" +
              "BUTTON b { TYP = TEXT_BUTTON FONT = f TXT = \"Wyjdz\" RGB = \"255 0 0\" OUTLINE = \"0 0 255\" "
              "POSITION = \"300 300\" ACTIVE = false }");
    frame(gui, 0, 0);
    // Samples x 200..399 and y 250..349 around the button's anchor at (300, 300).
    auto lit = litPixels(200, 250, 200, 100);
    ASSERT_FALSE(lit.empty());
    bool sawTextGrey = false;
    for (unsigned p : lit) {
        const unsigned r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // While the button is inactive, every lit pixel, text and outline alike, must be a grey no
        // brighter than 150. The text grey of 100 must also appear somewhere.
        EXPECT_TRUE(r == g && g == b && r <= 150) << std::hex << p;
        sawTextGrey = sawTextGrey || r == 100;
    }
    EXPECT_TRUE(sawTextGrey);
    // Once the button is active, the configured red text and blue outline appear in their pure
    // colours.
    gui->getItem("b")->setState(1, 1);
    frame(gui, 0, 0);
    lit = litPixels(200, 250, 200, 100);
    bool red = false, blue = false;
    for (unsigned p : lit) {
        red = red || p == 0xFF0000u;
        blue = blue || p == 0x0000FFu;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST_F(GuiDraw, LongEntryShowsItsTailAndTheCursor) {
    auto font = LoadImageFont(testFontPath(), 20);
    // The entry sits at (543, 106). Its width of 228 is what the thirteen-character text is
    // asserted to reach or exceed.
    auto entry = TTextEntry::create("wpis", font, 543, 106, 228, 13);
    entry->setTxt("WWWWWWWWWWWWq");
    SetImageFont(font);
    ASSERT_GE(TextWidth(entry->getTxt()), 228);
    // clipTextTail gets the same measure the entry draws with, so shown is the displayed text: a
    // leading ".." and the last characters.
    const std::string shown =
        clipTextTail(entry->getTxt(), 228, [](const std::string& s) { return TextWidth(s); });
    ASSERT_EQ(shown.substr(0, 2), "..");
    EXPECT_EQ(shown.back(), 'q');  // the last typed character is kept
    Cls();
    entry->draw(0, 0);
    // The cursor is expected two pixels past the shown text. The check samples one pixel further
    // right, halfway down the line.
    const int cursorX = 543 + TextWidth(shown) + 2;
    EXPECT_EQ(rgbAt(cursorX + 1, 106 + TextHeight() / 2), 0xFFFFFFu);
    // With _trigger at 0 the same pixel stays black, so the cursor is not drawn.
    entry->_trigger = 0;
    Cls();
    entry->draw(0, 0);
    EXPECT_EQ(rgbAt(cursorX + 1, 106 + TextHeight() / 2), 0u);
}

TEST_F(GuiDraw, DrawParagraphAndClippedText) {
    auto font = LoadImageFont(testFontPath(), 16);
    SetColor(255, 255, 255);
    // Wraps at 90 pixels. The last argument, 4, is added to each line's height, so the returned
    // height is a whole number of TextHeight() + 4 lines.
    const int h = drawParagraph("alpha beta gamma delta", 10, 10, 90, "RIGHT", 0, font, 4);
    const int lh = TextHeight() + 4;
    EXPECT_EQ(h % lh, 0);
    EXPECT_GE(h / lh, 2);
    EXPECT_FALSE(litPixels(10, 10, 91, h).empty());
    EXPECT_TRUE(litPixels(102, 0, 100, 100).empty());
    const std::string shown = drawTextClipped("a rather long caption", 10, 300, 80);
    EXPECT_LE(TextWidth(shown), 80);
    EXPECT_EQ(shown.substr(0, 2), "..");
    EXPECT_GT(TextWidth("." + shown), 80);  // the longest tail that fits
    // The clipped caption starts at x = 10 with a limit of 80, so the area from x = 92 on must be
    // black.
    EXPECT_TRUE(litPixels(92, 295, 100, 40).empty());
}

TEST_F(GuiDraw, LayoutFrameIsARedOutline) {
    const std::string img = writeStrip("d_frame.png", 40, 20, 1);
    auto gui = parse("BUTTON s { TYP = SIMPLE_BUTTON GFX = \"" + img + "\" POSITION = \"200 200\" }");
    // Only the outline is drawn, onto the frame SetUp cleared. The hit box is 180..220 by
    // 190..210, so (200, 190) lies on the top edge, (180, 200) on the left edge, and the centre
    // stays black.
    gui->getItem("s")->_drawFrame();
    EXPECT_EQ(rgbAt(200, 190), 0xFF0000u);
    EXPECT_EQ(rgbAt(180, 200), 0xFF0000u);
    EXPECT_EQ(rgbAt(200, 200), 0u);
    int r, g, b;
    GetColor(r, g, b);
    // Each channel is at most 255, so a sum of 765 means the drawing colour is white again after
    // the red outline.
    EXPECT_EQ(r + g + b, 3 * 255);
}
