/*
 * Tests font loading, glyph lookup, text measurement and drawing. Each fixture test draws onto the
 * GraphicsTest screen, copies a region with GrabPixmap, and then counts lit pixels or measures
 * their bounding box with inkBox. FreeType is called directly in one test to work out the expected
 * TextHeight. SetImageFont(nullptr) selects the built-in 6×10 font, and other fonts are loaded
 * from the system font paths below.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "GraphicsFixture.h"
#include "platform/Font.h"
#include "platform/Text.h"

namespace {

// The tests expect these system font files to be installed.
const char* const OPEN_SANS = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
const char* const COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
const char* const POLISH_LETTERS = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

// A pixel counts as lit when any colour channel is nonzero. Callers mask off alpha before calling.
bool lit(std::uint32_t rgb) {
    return rgb != 0;
}

int countLit(const TPixmap& pm) {
    int n = 0;
    // The count uses only the RGB part of each pixel, because alpha does not say whether ink was
    // drawn.
    for (int y = 0; y < pm.height(); ++y)
        for (int x = 0; x < pm.width(); ++x)
            n += lit(pm.ReadPixel(x, y) & 0xFFFFFF);
    return n;
}

class TextDraw : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // This blend mode is set before every test, so the drawing tests start from the same
        // state.
        SetBlend(3);
    }
};

// Sizes from 1 to a glyph page load; others (a GUI file's SIZE = 10018 took
// the GUI fuzzer over 20 s and a gigabyte to measure one text) load nothing.
TEST_F(TextDraw, FontSizesBeyondAGlyphPageLoadNothing) {
    const struct {
        int size;
        bool loads;
    } sizes[] = {{-5, false}, {0, false}, {1, true}, {12, true}, {512, true}, {513, false}, {10018, false}};
    for (const auto& s : sizes)
        EXPECT_EQ(LoadImageFont(OPEN_SANS, s.size) != nullptr, s.loads) << "size " << s.size;
}

TEST_F(TextDraw, EveryPolishAndLatin1LetterHasAGlyph) {
    for (const char* path : {OPEN_SANS, COMFORTAA}) {
        FontRef font = LoadImageFont(path, 20);
        ASSERT_TRUE(font) << path;
        for (char32_t cp : Utf8Decode(POLISH_LETTERS))
            EXPECT_TRUE(FontHasGlyph(font, cp)) << path << " U+" << std::hex << int(cp);
        // 0xC0 to 0xFF is the accented upper half of Latin-1.
        for (char32_t cp = 0xC0; cp <= 0xFF; ++cp)
            EXPECT_TRUE(FontHasGlyph(font, cp)) << path << " U+" << std::hex << int(cp);
        // A code point with no glyph must report false, not a replacement glyph.
        EXPECT_FALSE(FontHasGlyph(font, 0x10FFFD)) << "a private-use code point has no glyph";
    }
}

TEST_F(TextDraw, EveryPolishLetterDrawsItsOwnPixels) {
    FontRef font = LoadImageFont(OPEN_SANS, 24);
    ASSERT_TRUE(font);
    SetImageFont(font);
    // Each accented letter differs from its base letter on screen.
    const char* pairs[][2] = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"}, {"ó", "o"},
                              {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"}, {"Ć", "C"}, {"Ę", "E"},
                              {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"}, {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
    // The accented letter is drawn at x=10 and the plain letter at x=110, so each one falls inside
    // its own 100-pixel-wide grab.
    for (const auto& pair : pairs) {
        Cls();
        DrawText(pair[0], 10, 10);
        DrawText(pair[1], 110, 10);
        PixmapRef accented = GrabPixmap(0, 0, 100, 60);
        PixmapRef plain = GrabPixmap(100, 0, 100, 60);
        int a = countLit(*accented), p = countLit(*plain);
        EXPECT_GT(p, 0) << pair[1];
        // The diacritic adds ink, so the accented letter must light more pixels than its base
        // letter.
        EXPECT_GT(a, p) << pair[0] << " has its diacritic";
    }
}

TEST_F(TextDraw, PolishTextDrawsAndGrowsInWidth) {
    for (const char* path : {OPEN_SANS, COMFORTAA}) {
        FontRef font = LoadImageFont(path, 18);
        ASSERT_TRUE(font);
        SetImageFont(font);
        const std::string text = "Zażółć gęślą jaźń";
        std::string prefix;
        int previous = 0;
        // Each decoded code point extends the prefix by one whole character, so multi-byte letters
        // are never cut in half.
        for (char32_t cp : Utf8Decode(text)) {
            prefix += Utf8Encode(cp);
            // The width must strictly grow with each added character, including the space.
            int width = TextWidth(prefix);
            EXPECT_GT(width, previous) << path << " '" << prefix << "'";
            previous = width;
        }
        Cls();
        SetColor(255, 255, 255);
        DrawText(text, 20, 30);
        PixmapRef pm = GrabPixmap(0, 0, 400, 100);
        int x0, y0, x1, y1;
        ASSERT_TRUE(inkBox(*pm, lit, x0, y0, x1, y1)) << path;
        // A 2-pixel slack on each side allows for glyph bearings, and the bottom limit is one text
        // height below y.
        EXPECT_GE(x0, 18) << path;
        EXPECT_LE(x1, 20 + TextWidth(text) + 2) << path;
        // Ink at or below y means text is placed by its top edge, not by its baseline.
        EXPECT_GE(y0, 30) << path << ": text hangs from y";
        EXPECT_LE(y1, 30 + TextHeight()) << path;
    }
}

TEST_F(TextDraw, TextHeightIsAscenderMinusDescender) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (int size : {10, 14, 30}) {
        FT_Face face;
        ASSERT_EQ(FT_New_Face(library, COMFORTAA, 0, &face), 0);
        FT_Set_Pixel_Sizes(face, 0, size);
        // FreeType size metrics are 26.6 fixed point, so dividing by 64 gives pixels. The
        // descender is negative, so subtracting it adds the depth below the baseline.
        int expected =
            int(std::lround((face->size->metrics.ascender - face->size->metrics.descender) / 64.0));
        FT_Done_Face(face);
        SetImageFont(LoadImageFont(COMFORTAA, size));
        EXPECT_EQ(TextHeight(), expected) << size;
    }
    FT_Done_FreeType(library);
}

TEST_F(TextDraw, WidthIsUnscaledAndDrawingFollowsScale) {
    SetImageFont(LoadImageFont(OPEN_SANS, 20));
    const std::string text = "Pies";
    int width = TextWidth(text);
    // Scale changes drawing only, so TextWidth still reports the unscaled width.
    SetScale(2, 2);
    EXPECT_EQ(TextWidth(text), width);
    DrawText(text, 10, 10);
    PixmapRef pm = GrabPixmap(0, 0, 300, 120);
    int x0, y0, x1, y1;
    ASSERT_TRUE(inkBox(*pm, lit, x0, y0, x1, y1));
    // At scale 2 the ink must be wider than 1.5 times the unscaled width, which leaves room for
    // edge rounding.
    EXPECT_GT(x1 - x0, width * 3 / 2) << "drawn twice as wide";
}

TEST_F(TextDraw, SmoothFontsShadeEdgesAndMonochromeOnesDoNot) {
    for (bool smooth : {true, false}) {
        SetImageFont(LoadImageFont(OPEN_SANS, 16, smooth));
        Cls();
        DrawText("Ósemka", 10, 10);
        PixmapRef pm = GrabPixmap(0, 0, 120, 40);
        int grey = 0, full = 0;
        for (int y = 0; y < pm->height(); ++y)
            for (int x = 0; x < pm->width(); ++x) {
                // The red channel stands in for brightness, since the default colour is
                // grey-level.
                int v = (pm->ReadPixel(x, y) >> 16) & 0xFF;
                grey += v > 0 && v < 255;
                full += v == 255;
            }
        EXPECT_GT(full, 0) << smooth;
        // Anti-aliased text has partly lit edge pixels, while monochrome text is only fully on or
        // off.
        if (smooth) {
            EXPECT_GT(grey, 10);
        } else {
            EXPECT_EQ(grey, 0);
        }
    }
}

TEST_F(TextDraw, TextTakesColourAndAlpha) {
    SetImageFont(LoadImageFont(OPEN_SANS, 30, false));
    SetColor(255, 0, 0);
    // Full red at half alpha over the black cleared screen should give a red of about 128.
    SetAlpha(0.5f);
    DrawText("I", 10, 10);
    PixmapRef pm = GrabPixmap(0, 0, 60, 60);
    bool found = false;
    for (int y = 0; y < 60 && !found; ++y)
        for (int x = 0; x < 60 && !found; ++x)
            found = near(pm->ReadPixel(x, y) & 0xFFFFFF, 128, 0, 0);
    EXPECT_TRUE(found);
}

TEST_F(TextDraw, BuiltInFontDrawsAsciiInSixByTenCells) {
    SetImageFont(nullptr);
    // In the built-in font each character is 6 pixels wide and 10 tall, so "Hello" is 5×6 = 30.
    EXPECT_EQ(TextWidth("Hello"), 30);
    EXPECT_EQ(TextHeight(), 10);
    EXPECT_TRUE(FontHasGlyph(nullptr, 'A'));
    // U+0105 is outside ASCII, so the built-in font has no glyph for it.
    EXPECT_FALSE(FontHasGlyph(nullptr, 0x105));
    DrawText("Hello, world!", 100, 50);
    PixmapRef pm = GrabPixmap(0, 0, 300, 100);
    int x0, y0, x1, y1;
    ASSERT_TRUE(inkBox(*pm, lit, x0, y0, x1, y1));
    EXPECT_GE(x0, 100);
    // 13 characters × 6 pixels = 78 pixels of width, and the 10 rows from y=50 end at row 59.
    EXPECT_LE(x1, 100 + 13 * 6);
    EXPECT_GE(y0, 50);
    EXPECT_LE(y1, 59);
    // Every printable character leaves ink, except the space.
    for (char c = 33; c < 127; ++c) {
        // Each printable ASCII character from 33 to 126 is drawn alone into the first 6×10 cell.
        Cls();
        DrawText(std::string(1, c), 0, 0);
        EXPECT_GT(countLit(*GrabPixmap(0, 0, 6, 10)), 0) << c;
    }
    Cls();
    DrawText(" ", 0, 0);
    EXPECT_EQ(countLit(*GrabPixmap(0, 0, 6, 10)), 0);
}

// Comparing every glyph's cell with all earlier ones shows that no two printable characters share
// a bitmap.
TEST_F(TextDraw, DistinctBuiltInGlyphsLookDistinct) {
    SetImageFont(nullptr);
    std::vector<std::vector<std::uint32_t>> seen;
    for (char c = 33; c < 127; ++c) {
        Cls();
        DrawText(std::string(1, c), 0, 0);
        PixmapRef pm = GrabPixmap(0, 0, 6, 10);
        // Each pixel byte of the 6×10 RGBA cell becomes one element, so the vector holds 240
        // values.
        std::vector<std::uint32_t> bits(pm->pixels(), pm->pixels() + 6 * 10 * 4);
        for (const auto& other : seen)
            EXPECT_NE(bits, other) << c;
        seen.push_back(bits);
    }
}

TEST_F(TextDraw, MissingFontFileGivesNothing) {
    EXPECT_FALSE(LoadImageFont("fonts/no-such-font.ttf", 12));
    // Size 0 is rejected even for a font file that exists.
    EXPECT_FALSE(LoadImageFont(OPEN_SANS, 0));
}

// At size 60, the code points from 0x20 to 0x17E need more than one 512×512 atlas page, and a
// later glyph must still draw after the pages fill up.
TEST_F(TextDraw, ManyGlyphsSpillOntoFurtherAtlasPages) {
    FontRef font = LoadImageFont(OPEN_SANS, 60);
    SetImageFont(font);
    std::string all;
    for (char32_t cp = 0x20; cp < 0x17F; ++cp)
        all += Utf8Encode(cp);
    DrawText(all, 0, 0);  // fills more than one 512 x 512 page
    Cls();
    // Ż is drawn after the screen is cleared, so any ink must come from this glyph.
    DrawText("Ż", 10, 10);
    EXPECT_GT(countLit(*GrabPixmap(0, 0, 100, 100)), 0);
}

}  // namespace
