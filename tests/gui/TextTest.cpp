/*
 * Tests the paragraph layout, alignment-name parsing, tail clipping, the text entry widget and the
 * defaults of a bare TEXT block. The layout and clipping cases measure text with a fake
 * ten-pixels-a-character width and lay out at origin (100, 50) with a 20-pixel line step, so every
 * expected position can be worked out by hand. The text entry fixture builds one entry inside its
 * own TGui, queues input characters and then advances the GUI frame by frame. Entry expectations
 * are compared against TextWidth and TextHeight measured with the same font.
 */
#include "GuiTestSupport.h"
#include "gui/Paragraph.h"
#include "gui/SkinFont.h"
#include "gui/TextEntry.h"
#include "gui/TextWidget.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"

namespace {

// Ten pixels a character.
int tenPerChar(const std::string& s) {
    // CharCount counts characters rather than bytes, so a multi-byte character still measures 10;
    // the last ClippedTail case depends on this.
    return static_cast<int>(CharCount(s)) * 10;
}

// Only the fragment fields the tables check; the defaulted == compares text and both coordinates
// exactly.
struct Piece {
    std::string text;
    double x, y;
    bool operator==(const Piece&) const = default;
};

// layoutParagraph writes the total height through the reference; the 20 passed in is the per-line
// step the expected heights and y values grow by.
std::vector<Piece> layout(const std::string& text, int width, TAlign align, int& height) {
    std::vector<Piece> out;
    for (const auto& p : layoutParagraph(text, 100, 50, width, align, 20, tenPerChar, height))
        out.push_back({p.text, p.x, p.y});
    return out;
}

// Lets gtest print a mismatching piece as {"text", x, y} instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{\"" << p.text << "\", " << p.x << ", " << p.y << "}";
}

}  // namespace

// Worked cases: "aaa bbb" is 7 characters, so 70 wide, which fits a width of exactly 70 but not
// 69. RIGHT puts "ccc" (30 wide) at 100 + 70 - 30 = 140. CENTER at width 75 gives 100 + 37 - 35 =
// 102 for "aaa bbb" and 100 + 37 - 15 = 122 for "ccc". JUSTIFY spreads the 20 spare pixels of "a
// bb c" over two gaps of 10 plus the 10-pixel blank each, giving x = 100, 120, 150. A line holding
// a single word is not spread.
TEST(GuiParagraph, LayoutTable) {
    struct Case {
        const char* text;
        int width;
        TAlign align;
        std::vector<Piece> pieces;
        int height;
    } cases[] = {
        // Everything fits: one line of lineGap + text height.
        {"ab cd", 100, TAlign::LEFT, {{"ab cd", 100, 50}}, 20},
        {"", 100, TAlign::LEFT, {{"", 100, 50}}, 20},
        // The test width includes the joining blank: "aaa bbb" is exactly 70.
        {"aaa bbb ccc", 70, TAlign::LEFT, {{"aaa bbb", 100, 50}, {"ccc", 100, 70}}, 40},
        {"aaa bbb ccc", 69, TAlign::LEFT, {{"aaa", 100, 50}, {"bbb", 100, 70}, {"ccc", 100, 90}}, 60},
        {"aaa bbb ccc", 70, TAlign::RIGHT, {{"aaa bbb", 100, 50}, {"ccc", 140, 70}}, 40},
        // CENTER: (x + width div 2) - text width div 2.
        {"aaa bbb ccc", 75, TAlign::CENTER, {{"aaa bbb", 102, 50}, {"ccc", 122, 70}}, 40},
        // JUSTIFY: full lines span the width exactly, the last one is left-aligned.
        {"a bb c dd",
         60,
         TAlign::JUSTIFY,
         {{"a", 100, 50}, {"bb", 120, 50}, {"c", 150, 50}, {"dd", 100, 70}},
         40},
        {"abcd ef", 40, TAlign::JUSTIFY, {{"abcd", 100, 50}, {"ef", 100, 70}}, 40},
        // Two blanks make an empty word: the line keeps an extra blank.
        {"a  b", 100, TAlign::LEFT, {{"a  b", 100, 50}}, 20},
        {"a  b", 100, TAlign::RIGHT, {{"a  b", 160, 50}}, 20},
        // A word wider than the width goes alone on its own line.
        {"a verylongword b",
         50,
         TAlign::LEFT,
         {{"a", 100, 50}, {"verylongword", 100, 70}, {"b", 100, 90}},
         60},
        {"verylongword", 50, TAlign::LEFT, {{"verylongword", 100, 50}}, 20},
        {"verylongword otherlongone",
         50,
         TAlign::JUSTIFY,
         {{"verylongword", 100, 50}, {"otherlongone", 100, 70}},
         40},
        {"wwwww", 50, TAlign::LEFT, {{"wwwww", 100, 50}}, 20},
    };
    for (const auto& c : cases) {
        // Tags each failure with its case, since all cases report from the same EXPECT lines.
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' " << c.width << " " << alignName(c.align));
        // Starts at -1 so a layout that never writes the height fails against every expected
        // height, all of which are positive.
        int height = -1;
        EXPECT_EQ(layout(c.text, c.width, c.align, height), c.pieces);
        EXPECT_EQ(height, c.height);
    }
}

// The cases expect parseAlign to ignore surrounding blanks and letter case, and to fall back to
// LEFT for an empty, blank or unknown name.
TEST(GuiParagraph, AlignNames) {
    struct Case {
        const char* name;
        TAlign align;
    } cases[] = {{"", TAlign::LEFT},         {"   ", TAlign::LEFT},      {"left", TAlign::LEFT},
                 {" Right ", TAlign::RIGHT}, {"CENTER", TAlign::CENTER}, {"justify", TAlign::JUSTIFY},
                 {"middle", TAlign::LEFT}};
    for (const auto& c : cases)
        EXPECT_EQ(parseAlign(c.name), c.align) << c.name;
    // setAlign is checked apart from parseAlign because an unknown name must leave the previous
    // alignment in place rather than reset it to LEFT.
    TText t;
    t.setAlign("center");
    t.setAlign("sideways");  // unknown: unchanged
    EXPECT_EQ(t._align, TAlign::CENTER);
}

// The cases expect clipTextTail to spend 20 pixels on ".." and fill the rest with the text's last
// characters: a limit of 50 leaves 30, so "def". At 80 or more all six characters fit. At exactly
// 20 only the dots remain, below 20 nothing at all, and empty text still yields "..". In the last
// case, 40 leaves room for two characters, each kept whole.
TEST(GuiParagraph, ClippedTail) {
    struct Case {
        const char* text;
        int limit;
        const char* shown;
    } cases[] = {
        {"abcdef", 50, "..def"},
        {"abcdef", 80, "..abcdef"},
        {"abcdef", 200, "..abcdef"},
        {"abcdef", 20, ".."},
        {"abcdef", 19, ""},
        {"", 30, ".."},
        {"\xC5\xBC\xC3\xB3\xC5\x82w", 40, "..\xC5\x82w"},  // counted in characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(clipTextTail(c.text, c.limit, tenPerChar), c.shown) << c.limit;
}

class GuiTextEntry : public GuiTest {
  protected:
    // The font must load before the entry is created, and the ASSERT ends the test before the
    // entry is built with a missing font.
    void SetUp() override {
        GuiTest::SetUp();
        font = LoadImageFont(testFontPath(), 20);
        ASSERT_TRUE(font);
        entry = TTextEntry::create("wpis", font, 543, 106, 228, 13);
        gui = std::make_shared<TGui>();
        gui->addItem(entry);
    }
    // Types characters, one frame each.
    void type(const std::vector<int>& chars) {
        // All characters are queued first, then one update runs per character, because the entry
        // takes at most one character a frame.
        for (int c : chars)
            InputChar(c);
        for (std::size_t i = 0; i < chars.size(); ++i)
            gui->update();
    }
    FontRef font;
    std::shared_ptr<TTextEntry> entry;
    GuiRef gui;
};

TEST_F(GuiTextEntry, CreationMeasuresTheFont) {
    // Sets the global font so TextWidth and TextHeight measure with the same font the entry was
    // given.
    SetImageFont(font);
    EXPECT_EQ(entry->dim.x, 543);
    EXPECT_EQ(entry->dim.y, 106);
    EXPECT_EQ(entry->dim.w, 228);
    EXPECT_EQ(entry->dim.h, TextHeight());
    EXPECT_EQ(entry->_curWidth, TextWidth("A"));
    EXPECT_EQ(entry->_curHeight, TextHeight());
    EXPECT_EQ(entry->_trigger, 1);
    EXPECT_EQ(entry->_czas, ClockMs() + 300);
    EXPECT_EQ(entry->_class, GUI_CLASS_TEXT_ENTRY);
    EXPECT_EQ(*entry->rgb, TRGB(255, 255, 255));
}

TEST_F(GuiTextEntry, AcceptsLettersAndSpaceOnly) {
    // Digits, '-', codes above 255, 127 and tab are all dropped; the loop then checks _properChar
    // against ASCII letters and space for every code from 0 to 299.
    type({'A', 'z', ' ', '1', '-', 0x105, 0x141, 'Q', 127, 9});
    EXPECT_EQ(entry->getTxt(), "Az Q");
    for (int c = 0; c < 300; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
        EXPECT_EQ(TTextEntry::_properChar(c), letter) << c;
    }
}

TEST_F(GuiTextEntry, ThirteenCharactersAtMost) {
    // Of 15 typed characters only 13 are kept. After one backspace there is room for 'y', and 'z'
    // is refused again.
    type(std::vector<int>(15, 'x'));
    EXPECT_EQ(entry->getTxt(), std::string(13, 'x'));
    type({KEY_BACKSPACE, 'y', 'z'});
    EXPECT_EQ(entry->getTxt(), std::string(12, 'x') + "y");
}

TEST_F(GuiTextEntry, BackspaceErasesOneCharacter) {
    // setTxt skips the letter filter, so the text can end in a multi-byte character; one backspace
    // must remove it whole, and a backspace on empty text leaves it empty.
    entry->setTxt("Re\xC5\xBC");  // set by the screen, may hold any letter
    type({KEY_BACKSPACE});
    EXPECT_EQ(entry->getTxt(), "Re");
    type({KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE});
    EXPECT_EQ(entry->getTxt(), "");
}

TEST_F(GuiTextEntry, OneCharacterAFrame) {
    // Two characters queued before any update still arrive on separate frames.
    InputChar('a');
    InputChar('b');
    gui->update();
    EXPECT_EQ(entry->getTxt(), "a");
    gui->update();
    EXPECT_EQ(entry->getTxt(), "ab");
}

TEST_F(GuiTextEntry, EnterReportsTheEntryClickedForOneFrame) {
    // The pointer is placed away from the entry at (543, 106), so the click can come only from
    // Enter. Enter must report a click without adding character 13 to the text.
    pointer(0, 0);
    InputKey(KEY_ENTER, true);  // the key types character 13
    InputKey(KEY_ENTER, false);
    gui->update();
    EXPECT_TRUE(gui->clickedItem("wpis"));
    gui->update();
    EXPECT_FALSE(gui->clickedItem("wpis"));
    EXPECT_EQ(entry->getTxt(), "");
}

TEST_F(GuiTextEntry, CursorBlinks) {
    // Sixty frames make one second. The first phase lasts 300 ms and the later ones about 100 ms,
    // so about 8 phases are expected. The 6 to 8 range allows for frame timing, and phase 0 is the
    // 1 set at creation.
    entry->setInterwal(100);
    std::vector<int> phases;
    for (int i = 0; i < 60; ++i) {  // one second
        frames(1);
        gui->update();
        if (phases.empty() || phases.back() != entry->_trigger) phases.push_back(entry->_trigger);
    }
    // 300 ms for the first phase, then about 100 ms each.
    EXPECT_GE(phases.size(), 6u);
    EXPECT_LE(phases.size(), 8u);
    EXPECT_EQ(phases[0], 1);
}

TEST_F(GuiTest, TextWidgetDefaults) {
    // A TEXT block with no entries must give left alignment, zero offsets, no font and zero
    // height.
    auto gui = parse("TEXT t { }");
    auto t = gui->getItemAs<TText>("t");
    EXPECT_EQ(t->_class, GUI_CLASS_TEXT);
    EXPECT_EQ(t->_align, TAlign::LEFT);
    EXPECT_EQ(t->_adh, 0);
    EXPECT_EQ(t->_adW, 0);
    EXPECT_FALSE(t->_font);
    EXPECT_EQ(t->dim.h, 0);
}
