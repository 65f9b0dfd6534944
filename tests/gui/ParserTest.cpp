/*
 * Checks the GUI text format from tokens up. It covers quoting and trimming of tokens, grouping
 * them into blocks by braces, key = value entries, the value forms each key accepts, text-table
 * references, button and font blocks, and the exact fatal messages raised for bad input.
 * Table-driven cases call the static parsing helpers directly. The rest go through parse(), so
 * fonts land in the global registry that GuiTest clears, and fatalOf turns each fatal error into
 * its message for comparison.
 */
#include <climits>

#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/SkinAnimation.h"
#include "gui/SkinFont.h"
#include "gui/TextWidget.h"
#include "platform/Graphics.h"

using Tokens = std::vector<std::string>;

TEST(GuiTokens, QuotesBlanksAndTrimming) {
    struct Case {
        const char* text;
        Tokens tokens;
    } cases[] = {
        {"BUTTON start {", {"BUTTON", "start", "{"}},
        {"POSITION = \"100 200\"", {"POSITION", "=", "100 200"}},
        {"TXT = \"  two words  \"", {"TXT", "=", "two words"}},  // ends lost to trimming
        {"a\r\nb\tc  d", {"a", "b", "c", "d"}},                  // carriage returns vanish
        {"X = \"{ braces } inside\"", {"X", "=", "{ braces } inside"}},
        {"ab\"c d\"e", {"abc de"}},  // a quote only toggles, it does not split
        {"\"\" \"   \"", {}},        // empty tokens are dropped
        {"\"line\none\"", {"line\none"}},
        {"", {}},
    };
    // A quote toggles quoted mode without ending the token, and blanks split only outside quotes.
    // Each token is trimmed, and empty ones are dropped.
    for (const auto& c : cases)
        EXPECT_EQ(TGui::stworzListyTokenow(c.text), c.tokens) << c.text;
}

TEST(GuiTokens, BlocksFollowBraceDepth) {
    struct Case {
        Tokens tokens;
        std::vector<Tokens> blocks;
    } cases[] = {
        {{"A", "x", "{", "K", "=", "V", "}", "B", "y", "{", "}"},
         {{"A", "x", "{", "K", "=", "V"}, {"B", "y", "{"}}},
        // A brace inside at depth 2 is kept as a token of the block.
        {{"A", "x", "{", "K", "=", "{", "}", "}"}, {{"A", "x", "{", "K", "=", "{", "}"}}},
        // Tokens after the last closing brace form a final block.
        {{"A", "x", "{", "}", "stray", "tokens"}, {{"A", "x", "{"}, {"stray", "tokens"}}},
        // A closing brace at depth 0 is kept.
        {{"}", "A"}, {{"}", "A"}}},
        {{}, {}},
    };
    // A closing brace that brings the depth back to 0 ends a block and is dropped. Braces nested
    // deeper stay as tokens.
    for (const auto& c : cases)
        EXPECT_EQ(TGui::stworzBloki(c.tokens), c.blocks);
}

TEST(GuiText, SplitTextAndUnquote) {
    struct Case {
        const char* text;
        const char* sep;
        const char* open;
        const char* close;
        Tokens pieces;
    } cases[] = {
        {"a b c", " ", "", "", {"a", "b", "c"}},
        {"10  20", " ", "", "", {"10", "", "20"}},  // empty pieces between separators stay
        {"a b ", " ", "", "", {"a", "b"}},          // a trailing empty piece does not
        {"a b  ", " ", "", "", {"a", "b", ""}},
        {" a", " ", "", "", {"", "a"}},
        {"", " ", "", "", {}},
        {"txt/a.txt|3", "|", "", "", {"txt/a.txt", "3"}},
        {"[NORMAL (80)] 1 2 [OVER] 3", " ", "[", "]", {"NORMAL (80)", "1", "2", "OVER", "3"}},
        {"a::b::", "::", "", "", {"a", "b"}},
    };
    // Adjacent separators leave empty pieces, but only the final empty piece is dropped. So one
    // trailing blank adds nothing and two add one empty piece. Text between the open and close
    // marks stays one piece, without the marks.
    for (const auto& c : cases)
        EXPECT_EQ(splitText(c.text, c.sep, c.open, c.close), c.pieces) << "'" << c.text << "'";
    // Every double quote is removed, not just the outer pair.
    EXPECT_EQ(unquote("\"a\"b\"\"c"), "abc");
    // isDigits needs at least one character and only digits, so a sign makes it fail.
    EXPECT_TRUE(isDigits("0123"));
    EXPECT_FALSE(isDigits(""));
    EXPECT_FALSE(isDigits("12a"));
    EXPECT_FALSE(isDigits("-1"));
}

class GuiParse : public GuiTest {};

TEST_F(GuiParse, KeyMustBeFollowedByEquals) {
    // Entries are read as key, "=", value triples. The fatal message names the token found where
    // "=" was expected, or nothing when the list runs out.
    EXPECT_EQ(TGui::czytajWpisy({"K", "=", "V", "L", "=", "W"}).size(), 2u);
    EXPECT_EQ(fatalOf([] { TGui::czytajWpisy({"K", "V", "W"}); }), "Nieprawidlowy wpis :V");
    EXPECT_EQ(fatalOf([] { TGui::czytajWpisy({"K", "=", "V", "L"}); }), "Nieprawidlowy wpis :");
    // A key with "=" but nothing after it reads an empty value.
    const auto entries = TGui::czytajWpisy({"K", "="});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]._value, "");
    // The same message comes up when the bad entry sits inside a whole block.
    EXPECT_EQ(fatalOf([&] { parse("TEXT t { POSITION 10 }"); }), "Nieprawidlowy wpis :10");
    // Unknown kinds are parsed too, so their errors count.
    EXPECT_EQ(fatalOf([&] { parse("WINDOW w { SIZE 10 }"); }), "Nieprawidlowy wpis :10");
}

TEST_F(GuiParse, WidgetsInFileOrderAndFontsApart) {
    // Kind names match in any case. The WINDOW block yields no widget, and the FONT block goes to
    // the global font list instead of _listaObiektow.
    auto gui = parse("font f { url = \"" + testFontPath() +
                     "\" }\n"
                     "TEXT first { TXT = \"A\" }\n"
                     "window ignored { TXT = x }\n"
                     "text second { TXT = B }\n"
                     "ANIM third { SCHEMAT = \"[NORMAL] 0\" }\n"
                     "Button fourth { TYP = TEXT_BUTTON TXT = go }\n");
    ASSERT_EQ(gui->_listaObiektow.size(), 4u);
    const char* ids[] = {"first", "second", "third", "fourth"};
    const int classes[] = {GUI_CLASS_TEXT, GUI_CLASS_TEXT, GUI_CLASS_ANIMATION, GUI_CLASS_BUTTON};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gui->_listaObiektow[i]->_id, ids[i]);
        EXPECT_EQ(gui->_listaObiektow[i]->_class, classes[i]);
    }
    EXPECT_EQ(TSkinFont::all().size(), 1u);
}

TEST_F(GuiParse, ValueForms) {
    struct Case {
        const char* body;  // the keys of a TEXT block
        float x, y;
        int width;
        bool hasColour;
        TRGB colour;
        bool visible, active;
        TAlign align;
        const char* txt;
    } cases[] = {
        {"", 0, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        {"POSITION = \"12 34\" RGB = \"1 2 3\"",
         12,
         34,
         10000000,
         true,
         {1, 2, 3},
         true,
         true,
         TAlign::LEFT,
         ""},
        {"POSITION = \"12 34 200\"", 12, 34, 200, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        // Split at single blanks: two blanks make the second number 0 and move it along.
        {"POSITION = \"12  34\"", 12, 0, 34, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        {"POSITION = 7", 7, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        {"POSITION = \"x5 $10\"", 0, 16, 10000000, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        {"RGB = \"-1 0 0\"", 0, 0, 10000000, false, {}, true, true, TAlign::LEFT, ""},
        {"RGB = \"9\"", 0, 0, 10000000, true, {9, 0, 0}, true, true, TAlign::LEFT, ""},
        {"VISIBLE = false ACTIVE = yes",
         0,
         0,
         10000000,
         true,
         {255, 255, 255},
         false,
         false,
         TAlign::LEFT,
         ""},
        {"visible = True active = TRUE", 0, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        {"ALIGN = \" center \"", 0, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::CENTER, ""},
        {"ALIGN = justify", 0, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::JUSTIFY, ""},
        {"ALIGN = middle", 0, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::LEFT, ""},
        // The last of a repeated key wins; keys compare upper-cased; unknown keys are ignored.
        {"TXT = one txt = two COLOUR = red",
         0,
         0,
         10000000,
         true,
         {255, 255, 255},
         true,
         true,
         TAlign::LEFT,
         "two"},
        {"TXT = \"[]\"",
         0,
         0,
         10000000,
         true,
         {255, 255, 255},
         true,
         true,
         TAlign::LEFT,
         "(BEYOND TEXT ARRAY LENGTH!)"},
        {"TXT = \"[\"", 0, 0, 10000000, true, {255, 255, 255}, true, true, TAlign::LEFT, "["},
    };
    // Each case parses one TEXT block. Without keys the defaults are position 0, 0, width
    // 10000000, white, visible, active, LEFT and no text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // POSITION's third number is the width, and "x5" reads as 0 while "$10" reads as 16. An
        // RGB with a negative part leaves no colour, and missing parts read 0. Only "true", in any
        // case, is true, so "yes" turns ACTIVE off. ALIGN is trimmed and case-insensitive, and an
        // unknown name falls back to LEFT. An empty bracket pair gives the out-of-range text,
        // while a lone "[" stays literal.
        auto gui = parse(std::string("TEXT t { ") + c.body + " }");
        auto t = gui->getItemAs<TText>("t");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->dim.x, c.x);
        EXPECT_EQ(t->dim.y, c.y);
        EXPECT_EQ(t->dim.w, c.width);
        // rgb is a pointer, so each case first records whether a colour exists and only then
        // compares it.
        ASSERT_EQ(t->rgb != nullptr, c.hasColour);
        if (c.hasColour) {
            EXPECT_EQ(*t->rgb, c.colour);
        }
        EXPECT_EQ(t->_v, c.visible ? 1 : 0);
        EXPECT_EQ(t->_a, c.active ? 1 : 0);
        EXPECT_EQ(t->_align, c.align);
        EXPECT_EQ(t->_txt, c.txt);
    }
}

TEST_F(GuiParse, TextTableReferences) {
    // Table lines are numbered from 1, and the empty third line still counts, so |2 is the second
    // line and |4 the fourth.
    const std::string table = writeFile("napisy.txt", "pierwszy\ndrugi wiersz\n\ntrzeci\n");
    auto gui = parse("TEXT a { TXT = \"[" + table + "|2]\" }\n" + "TEXT b { TXT = \"[" + table + "|4]\" }\n" +
                     "TEXT c { TXT = \"[" + table + "|9]\" }\n" + "TEXT d { TXT = \"[" + table + "]\" }\n" +
                     "BUTTON e { TYP = TEXT_BUTTON TXT = \"[" + table + "|1]\" DESCRIPTION = \"[" + table +
                     "|3]\" }\n");
    EXPECT_EQ(gui->getItemAs<TText>("a")->_txt, "drugi wiersz");
    EXPECT_EQ(gui->getItemAs<TText>("b")->_txt, "trzeci");
    // An index past the last line, or no index at all, gives the out-of-range text.
    EXPECT_EQ(gui->getItemAs<TText>("c")->_txt, "(BEYOND TEXT ARRAY LENGTH!)");
    EXPECT_EQ(gui->getItemAs<TText>("d")->_txt, "(BEYOND TEXT ARRAY LENGTH!)");
    EXPECT_EQ(gui->getItemAs<TButton>("e")->_txt, "pierwszy");
    // DESCRIPTION takes the empty third line.
    EXPECT_EQ(gui->getItemAs<TButton>("e")->opis, "");
}

TEST_F(GuiParse, ButtonKeys) {
    const std::string img = writeStrip("one.png", 40, 20, 1);
    // Five buttons: a text kind with a negative RGB and an OUTLINE starting with none, a type name
    // in lower case, an explicit outline, one with neither key, and an image kind given an RGB.
    auto gui = parse(
        "BUTTON a { TYP = TEXT_BUTTON POSITION = \"100 50\" RGB = \"-1 0 0\" OUTLINE = \"none 5 5\" TXT = "
        "\"Go on\" "
        "VISIBLE = FALSE ACTIVE = false DESCRIPTION = \"tip text\" }\n"
        "BUTTON b { TYP = text_spec_button1 RGB = \"10 20 30\" OUTLINE = \"-1 2 3\" }\n"
        "BUTTON c { TYP = TEXT_BUTTON OUTLINE = \"4 5 6\" }\n"
        "BUTTON d { TYP = TEXT_BUTTON }\n"
        "BUTTON e { TYP = SIMPLE_BUTTON GFX = \"" +
        img + "\" RGB = \"1 2 3\" POSITION = \"10 10\" }\n");
    auto a = gui->getItemAs<TButton>("a");
    EXPECT_EQ(a->_typ, BUTTON_TEXT);
    EXPECT_EQ(a->dim.x, 100);
    EXPECT_EQ(a->dim.y, 50);
    ASSERT_TRUE(a->rgb);  // no colour becomes white on text kinds
    EXPECT_EQ(*a->rgb, TRGB(255, 255, 255));
    // An OUTLINE starting with none, like one starting with -1 further down, leaves no outline.
    EXPECT_FALSE(a->outLine);
    EXPECT_EQ(a->_txt, "Go on");
    EXPECT_EQ(a->opis, "tip text");
    EXPECT_EQ(a->_v, 0);
    EXPECT_EQ(a->_a, 0);
    auto b = gui->getItemAs<TButton>("b");
    // Type names match in any case.
    EXPECT_EQ(b->_typ, BUTTON_TEXT_SPEC);
    EXPECT_EQ(*b->rgb, TRGB(10, 20, 30));
    EXPECT_FALSE(b->outLine);
    EXPECT_EQ(*gui->getItemAs<TButton>("c")->outLine, TRGB(4, 5, 6));
    ASSERT_TRUE(gui->getItemAs<TButton>("d")->outLine);  // the default outline is white
    EXPECT_EQ(*gui->getItemAs<TButton>("d")->outLine, TRGB(255, 255, 255));
    auto e = gui->getItemAs<TButton>("e");
    EXPECT_EQ(*e->rgb, TRGB(255, 255, 255));  // image kinds stay white
    ASSERT_TRUE(e->_image);
    EXPECT_EQ(e->_image->flags, 7);
}

TEST_F(GuiParse, FontsAreGlobalAndLookedUpByIdInAnyCase) {
    const std::string font = testFontPath();
    auto first =
        parse("FONT Big { URL = \"" + font + "\" SIZE = 30 }\nFONT plain { URL = \"" + font + "\" }");
    // FONT blocks add no widgets.
    EXPECT_TRUE(first->_listaObiektow.empty());
    // A later definition uses the fonts of an earlier one.
    auto second = parse("TEXT t { FONT = BIG }\nBUTTON b { TYP = TEXT_BUTTON FONT = Plain }");
    auto t = second->getItemAs<TText>("t");
    ASSERT_TRUE(t->_font);
    // Ids are found in any case but keep the case they were declared with.
    EXPECT_EQ(t->_font, TSkinFont::getByID("big")->_font);
    EXPECT_EQ(TSkinFont::getByID("BIG")->_id, "Big");
    EXPECT_FALSE(TSkinFont::getByID("small"));
    // SIZE defaults to 12.
    SetImageFont(TSkinFont::getByID("plain")->_font);
    const int plain = TextHeight();
    SetImageFont(LoadImageFont(font, 12));
    // A font without SIZE measures the same as one loaded at 12, and the SIZE = 30 font is taller.
    EXPECT_EQ(plain, TextHeight());
    SetImageFont(TSkinFont::getByID("big")->_font);
    EXPECT_GT(TextHeight(), plain);
}

// A GUI loaded again (the content read in another language) or another GUI
// declaring the same font gets the font already loaded; only a different file or
// size under the id is a new font (the first keeps answering to the id).
TEST_F(GuiParse, FontDeclaredAgainIsNotLoadedTwice) {
    const std::string font = testFontPath();
    const std::string big = "FONT Big { URL = \"" + font + "\" SIZE = 30 }";
    parse(big);
    // Three more parses of the identical block reuse this font instead of adding entries.
    const FontRef loaded = TSkinFont::getByID("Big")->_font;
    for (int i = 0; i < 3; ++i)
        parse(big);
    EXPECT_EQ(TSkinFont::all().size(), 1u);
    EXPECT_EQ(TSkinFont::getByID("Big")->_font, loaded);
    parse("FONT Big { URL = \"" + font + "\" SIZE = 20 }");
    EXPECT_EQ(TSkinFont::all().size(), 2u);
    EXPECT_EQ(TSkinFont::getByID("Big")->_font, loaded);
}

// Found by the GUI fuzzer: a text in a font of SIZE = 10018 took over 20 s and
// a gigabyte to measure. Such a font loads nothing and its texts are measured
// in the built-in font, like a font of size 0.
TEST_F(GuiParse, AFontTooLargeToDrawLoadsNothing) {
    const std::string font = testFontPath();
    auto gui = parse("FONT f { URL = \"" + font +
                     "\" SIZE = 10018 }\n"
                     "TEXT t { POSITION = \"10 20 120\" FONT = f TXT = \"Ala ma kota a kot ma ale\" }");
    auto t = gui->getItemAs<TText>("t");
    ASSERT_TRUE(t);
    EXPECT_FALSE(TSkinFont::getByID("f")->_font);
    SetImageFont(t->_font);
    const int width = TextWidth(t->_txt);
    SetImageFont(nullptr);
    EXPECT_EQ(width, TextWidth(t->_txt));
    EXPECT_GT(width, 0);
}

TEST_F(GuiParse, FatalMessages) {
    const std::string img = writeStrip("fatal.png", 10, 10, 1);
    // NORMAL plus ten more tags makes eleven animations, one over the limit of 10.
    std::string many = "[NORMAL] 1";
    for (int i = 0; i < 10; ++i)
        many += " [A" + std::to_string(i) + "] 1";
    // Gives 101 cells for a button schema and 100 frames for an ANIM, one past each limit: buttons
    // allow 100 cells, ANIMs 99 frames.
    std::string cells101 = "[NORMAL]";
    for (int i = 0; i < 101; ++i)
        cells101 += " 1";
    std::string frames100 = "[NORMAL]";
    for (int i = 0; i < 100; ++i)
        frames100 += " 0";
    struct Case {
        std::string gui;
        std::string message;
    } cases[] = {
        {"TEXT t { FONT = nope }", "Nie znaleziono czcionki : nope"},
        {"BUTTON b { TYP = TEXT_BUTTON FONT = \"\" }", "Nie znaleziono czcionki : "},
        {"FONT f { URL = /nonexistent/font.ttf }", "Nie moge znalezc czcionki : /nonexistent/font.ttf"},
        {"FONT f { SIZE = 12 }", "Nie podano scierzki do czcionki."},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"\" }", "Nieprawidlowy schemat :"},
        {"BUTTON b { TYP = ANIM_BUTTON }", "Nieprawidlowy schemat :"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"[OVER] 1 2\" }",
         "Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:[OVER] 1 2"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"" + many + "\" }",
         "Nie mozna dodac wiecej niz 10 animacji!"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"[NORMAL (80] 1\" }",
         "BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :NORMAL (80"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"[NORMAL ((80))] 1\" }",
         "BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :NORMAL ((80))"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"[NORMAL 80)] 1\" }",
         "BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :NORMAL 80)"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"1 [NORMAL] 2\" }", "Nieprawidlowy schemat :1 [NORMAL] 2"},
        {"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"" + cells101 + "\" }",
         "Animacja moze miec najwyzej 100 klatek! Schemat :" + cells101},
        {"BUTTON b { TYP = ROUND_BUTTON }", "Nieznany typ przycisku : ROUND_BUTTON"},
        {"BUTTON b { GFX = \"" + img + "\" }", "Nieznany typ przycisku : "},
        {"ANIM a { SCHEMAT = \"NORMAL 0 1\" }", "Nieprawidlowa definicja schematu : NORMAL 0 1"},
        {"ANIM a { }", "Nieprawidlowa definicja schematu : "},
        {"ANIM a { SCHEMAT = \"[OVER] 0 [blink] 1\" }",
         "Schemat :[OVER] 0 [blink] 1 - nie uwzglednil animacji NORMAL!"},
        {"ANIM a { SCHEMAT = \"" + frames100 + "\" }",
         "Animacja moze miec najwyzej 99 klatek! Schemat : " + frames100},
    };
    // The cases cover a missing or empty font id, and a font file that is absent or not given.
    // They cover button schemas that are empty, lack [NORMAL], have too many tags, bad parentheses
    // in a tag or a number before the first tag. They cover an unknown or missing button type, and
    // ANIM schemas without brackets, without NORMAL or too long.
    for (const auto& c : cases)
        EXPECT_EQ(fatalOf([&] { parse(c.gui); }), c.message) << c.gui;

    // The limits themselves are accepted.
    std::string cells100 = "[NORMAL]";
    for (int i = 0; i < 100; ++i)
        cells100 += " 1";
    EXPECT_EQ(fatalOf([&] { parse("BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"" + cells100 + "\" }"); }),
              "<none>");
    std::string frames99 = "[NORMAL]";
    for (int i = 0; i < 99; ++i)
        frames99 += " 0";
    EXPECT_EQ(fatalOf([&] { parse("ANIM a { SCHEMAT = \"" + frames99 + "\" }"); }), "<none>");
    // Quotes inside a name suspend the bracket test.
    EXPECT_EQ(fatalOf([] { extractGroups("a \"(\" (1)", '(', ')'); }), "<none>");
}

TEST_F(GuiParse, LoadGuiNeedsAFile) {
    const std::string missing = testDir() + "/missing.gui";
    EXPECT_EQ(fatalOf([&] { loadGui(missing); }), "Plik : " + missing + " nie istenieje!");
    // A directory is rejected with the same message as a missing path.
    EXPECT_EQ(fatalOf([&] { loadGui(testDir()); }), "Plik : " + testDir() + " nie istenieje!");
    // Byte-order marks are read as in every text file.
    const std::string path =
        writeFile("bom.gui", "\xEF\xBB\xBFTEXT t { TXT = \"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\" }");
    auto gui = loadGui(path);
    // The mark is skipped, so the block still parses to a single widget and the quoted text keeps
    // its bytes unchanged.
    ASSERT_EQ(gui->_listaObiektow.size(), 1u);
    EXPECT_EQ(gui->getItemAs<TText>("t")->_txt, "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");
}

TEST_F(GuiParse, FatalErrorIsLogged) {
    testing::internal::CaptureStdout();
    // fatalError writes its message to standard output before the fixture's handler throws.
    EXPECT_EQ(fatalOf([] { fatalError("cos nie tak"); }), "cos nie tak");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " >> BLAD! << : cos nie tak\n");
}

TEST(GuiFatalDeathTest, DefaultHandlerEndsTheProgramWithCodeOne) {
    // A plain TEST, so the default fatal handler is in place. The threadsafe style runs the death
    // statement in a fresh run of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fatalError("koniec"), testing::ExitedWithCode(1), "");
}

TEST_F(GuiParse, FarOffNumbersDoNotOverflow) {
    auto gui = parse(
        "BUTTON b { TYP = SIMPLE_BUTTON POSITION = \"2147483647 -2147483648\" }\n"
        "TEXT t { POSITION = \"2147483647 2147483647 2147483647\" }");
    auto b = gui->getItemAs<TButton>("b");
    // Coordinates at the int limits are kept as they are instead of wrapping round.
    EXPECT_EQ(b->dim.x1, INT_MAX);
    EXPECT_EQ(b->dim.y1, INT_MIN);
}
