// The item details of the shop's and the items screen's side boards: every
// heading and line stays inside its board, nothing overlaps, the price keeps
// its place at the bottom and a long description is cut to the lines that fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.h"
#include "world/ItemDetail.h"

namespace {
// Every character 8 pixels wide; headings 20 and body lines 18 pixels high.
TDetailFonts fakeFonts() {
    TDetailFonts f;
    // Widths are character count times 8, so the 176-pixel board in kArea holds 22 characters a
    // line; "dzień. Tanie i sycące," is exactly 22 characters and fills it, which the wrap
    // expectations below depend on.
    f.headWidth = [](const std::string& s) { return static_cast<int>(CharCount(s)) * 8; };
    f.bodyWidth = f.headWidth;
    f.headHeight = 20;
    f.bodyHeight = 18;
    return f;
}

// x 500, y 270, 176 wide and 230 high, in the x, y, w, h order the other areas in these tests also
// use.
const TDetailArea kArea{500, 270, 176, 230};
// The second case's expectations show this sequence appended to the last description line when the
// text is cut.
const std::string kEllipsis = "\xE2\x80\xA6";

// The texts of the lines, headings in brackets.
std::vector<std::string> texts(const std::vector<TDetailLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(l.heading ? "[" + l.text + "]" : l.text);
    return out;
}

// Each line must lie inside the area, and touching its right or bottom edge is allowed because the
// checks use less-or-equal. The inner loop starts after i, so each pair of lines is tested for
// overlap once.
void expectTidy(const std::vector<TDetailLine>& lines, const TDetailArea& area) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        SCOPED_TRACE(l.text);
        EXPECT_GE(l.x, area.x);
        EXPECT_GE(l.y, area.y);
        EXPECT_LE(l.x + l.w, area.x + area.w);
        EXPECT_LE(l.y + l.h, area.y + area.h);
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_FALSE(detailBoxesOverlap(l, lines[j])) << "runs over \"" << lines[j].text << "\"";
    }
}

// Returns the first line whose text matches exactly, or nullptr. The pointer points into the
// vector, so it is only usable while that vector lives.
const TDetailLine* find(const std::vector<TDetailLine>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.text == text) return &l;
    return nullptr;
}
}  // namespace

TEST(ItemDetail, FieldsStayInsideTheBoardWithoutOverlapping) {
    // The text is far longer than the board holds, so the layout has to cut it off and mark the
    // cut.
    const std::string longText =
        "Zwykłe chrupki na co dzień. Tanie i sycące, ale po nich pies chętnie się napije. Tania karma bywa "
        "czasem nieświeża. Zwykłe chrupki na co dzień. Tanie i sycące, ale po nich pies chętnie się napije. "
        "Tania karma bywa czasem nieświeża.";
    struct Case {
        const char* name;
        TDetailField title, opis;
        std::vector<TDetailField> row;
        std::vector<std::string> expected;
    };
    // In every case the row fields come out first, then the title and then the description, each
    // field as a heading line followed by its value lines. The two-line name wraps after "Wielka
    // piszcząca" (16 characters), because adding " gumowa" would make 23, one more than the 22
    // that fit. An empty description text drops its heading as well.
    const Case cases[] = {
        {"short texts, price and portions",
         {"Co to jest?", "Karma"},
         {"Opis", "Tania i sycąca."},
         {{"Cena", "12 $"}, {"Porcje", "5"}},
         {"[Cena]", "12 $", "[Porcje]", "5", "[Co to jest?]", "Karma", "[Opis]", "Tania i sycąca."}},
        {"a long description is cut above the price",
         {"Co to jest?", "Sucha karma"},
         {"Opis", longText},
         {{"Cena", "12 $"}},
         {"[Cena]", "12 $", "[Co to jest?]", "Sucha karma", "[Opis]", "Zwykłe chrupki na co",
          "dzień. Tanie i sycące,", "ale po nich pies", "chętnie się napije.", "Tania karma bywa",
          "czasem nieświeża" + kEllipsis}},
        {"a name of two lines",
         {"Co to jest?", "Wielka piszcząca gumowa kaczka"},
         {},
         {},
         {"[Co to jest?]", "Wielka piszcząca", "gumowa kaczka"}},
        {"no description: no heading for it",
         {"Co to jest?", "Piłka"},
         {"Opis", ""},
         {{"Porcje", "3"}},
         {"[Porcje]", "3", "[Co to jest?]", "Piłka"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fonts are made for each case, so no case can see state left by another.
        const auto lines = layOutDetail(kArea, fakeFonts(), c.title, c.opis, c.row);
        EXPECT_EQ(texts(lines), c.expected);
        expectTidy(lines, kArea);
    }
}

TEST(ItemDetail, ThePriceRowSitsAtTheBottomInColumns) {
    const auto one = layOutDetail(kArea, fakeFonts(), {"Co to jest?", "Karma"}, {}, {{"Cena", "12 $"}});
    const auto price = find(one, "12 $");
    ASSERT_TRUE(price);
    // The price's bottom edge coincides with the board's bottom edge.
    EXPECT_EQ(price->y + price->h, kArea.y + kArea.h);
    // Uses integer halves: with kArea the board's centre is 500 + 88 = 588.
    EXPECT_EQ(price->x + price->w / 2, kArea.x + kArea.w / 2) << "alone, centred on the board";

    const auto two =
        layOutDetail(kArea, fakeFonts(), {"Co to jest?", "Karma"}, {}, {{"Cena", "12 $"}, {"Porcje", "5"}});
    const auto cena = find(two, "Cena");
    const auto porcje = find(two, "Porcje");
    ASSERT_TRUE(cena && porcje);
    EXPECT_EQ(cena->y, porcje->y);
    // With two fields the board splits at x 588. Cena ends at or left of the split, and Porcje
    // starts at or right of it.
    EXPECT_LT(cena->x + cena->w, kArea.x + kArea.w / 2 + 1);
    EXPECT_GE(porcje->x, kArea.x + kArea.w / 2);
}

TEST(ItemDetail, NoRoomForTheDescriptionDropsItWhole) {
    // The height leaves no room for even one body line of the description. The expectation shows
    // its heading is left out too, rather than standing alone.
    const TDetailArea small{0, 0, 176, 20 + 18 + 6 + 20 + 18 + 20 + 10};
    const auto lines = layOutDetail(small, fakeFonts(), {"Co to jest?", "Karma"}, {"Opis", "Tania i sycąca."},
                                    {{"Cena", "1 $"}});
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"[Cena]", "1 $", "[Co to jest?]", "Karma"}));
    expectTidy(lines, small);
}

TEST(ItemDetail, ANoticeIsWrappedAndCentred) {
    const TDetailArea box{100, 200, 200, 100};
    const auto lines = layOutNotice(box, fakeFonts(), "Na tej półce nic dziś nie ma. Zajrzyj na inną.");
    // The box is 200 wide, so 25 characters fit. "Na tej półce nic dziś nie" is exactly 25, and
    // adding " ma." would make 29.
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"Na tej półce nic dziś nie", "ma. Zajrzyj na inną."}));
    expectTidy(lines, box);
    // The space above the first line equals the space below the last, so the block is centred
    // vertically.
    EXPECT_EQ(lines.front().y - box.y, box.y + box.h - (lines.back().y + lines.back().h));
    // An empty notice produces no lines at all.
    EXPECT_TRUE(layOutNotice(box, fakeFonts(), "").empty());
}
