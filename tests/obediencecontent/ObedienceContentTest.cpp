// The obedience contest as the game folder holds it after the content build: the ring the dog
// performs in, with the dark lane of the flying trick icons along the top, the target circle
// drawn faintly over that lane, the way out, and the contest's text table. The agility
// contest's table is checked here too: this contest counts down with its lines. Texts must fit
// where the screens write them and be drawable in the game's fonts; pictures must leave room
// where the screen draws over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/Paragraph.h"
#include "gui/TextWidget.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace {

const std::string kTable = "txt/konkursPosluszenstwa.txt";
const std::string kAgility = "txt/konkursAgility.txt";
const std::string kPopUps = "txt/popUpTxt.txt";
const std::string kBody = "fonts/bluehigh.ttf";
const std::string kTitle = "fonts/aklatan.ttf";
const std::string kBack = "gfx/konkursy/posluszenstwa/back.png";
const std::string kCircle = "gfx/konkursy/posluszenstwa/okrag.png";
const std::string kGuiFile = "data/gui_konkursP.gui";
constexpr int kHelpPopUp = 5;

const Box kScreen = rect(0, 0, 800, 600);
// Where the screen draws over the ring: the icons fly at y 60 and show between x 100 and 700;
// the circle is centred on (400, 60); the counters are centred at y 105 and 130; the dog
// stands in the middle with its feet at y 470 to 490; the trick buttons (48 x 48) are centred
// at y 500, at most eleven of them.
const Box kLane = rect(100, 36, 600, 48);
constexpr int kCircleX = 400, kCircleY = 60;
const Box kCounters = rect(100, 105, 600, 45);
const Box kDog = rect(260, 300, 230, 190);
const Box kFeet = rect(260, 470, 230, 20);
const Box kButtonRow = rect(112, 476, 576, 48);
// Icons per contest at the highest level, and the fewest known tricks per level.
constexpr int kMostIcons = 25;

// Lower case, Polish capitals included.
std::string lowerPl(const std::string& s) {
    static const std::map<char32_t, char32_t> polish = {{U'Ą', U'ą'}, {U'Ć', U'ć'}, {U'Ę', U'ę'},
                                                        {U'Ł', U'ł'}, {U'Ń', U'ń'}, {U'Ó', U'ó'},
                                                        {U'Ś', U'ś'}, {U'Ź', U'ź'}, {U'Ż', U'ż'}};
    std::string out;
    for (char32_t c : Utf8Decode(s)) {
        if (c < 128) {
            c = static_cast<char32_t>(std::tolower(static_cast<int>(c)));
        } else if (auto it = polish.find(c); it != polish.end()) {
            c = it->second;
        }
        out += Utf8Encode(c);
    }
    return out;
}

// The highest score a trick of the catalogue is worth.
int bestTrickScore() {
    auto cfg = loadCfgFile("data/sztuczki.dat");
    int best = 0;
    const int count = static_cast<int>(cfg->getFloat("sztuczki::ilosc"));
    for (int i = 1; i <= count; ++i)
        best = std::max(best,
                        static_cast<int>(cfg->getFloat("sztuczki::trick" + std::to_string(i) + "::score")));
    return best;
}

// ---------------------------------------------------------------------------------------------
// Pixels.

// The ring's green carpet: green clearly over red and blue.
bool carpet(std::uint32_t argb) {
    const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    return g > r + 25 && g > b + 25;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The contest's text table.

namespace {

struct Line {
    int n;
    const char* exact;  // the words the screen shows, or null when any clean text will do
    const char* role;
    bool label;  // the screen writes a number after it, with its own ": " or space
};

const std::vector<Line> kLines = {
    {1, "Dobrze!", "right answer", false},
    {2, "Źle!", "wrong answer", false},
    {3, "Konkurs posłuszeństwa", "title", false},
    {4, nullptr, "too few tricks, level 0", false},
    {5, nullptr, "too few tricks, level 1", false},
    {6, nullptr, "too few tricks, level 2", false},
    {7, nullptr, "too few tricks, level 3", false},
    {8, "Start!", "start shout", false},
    {9, "Wykonane", "tricks done", true},
    {10, "Nietrafione", "missed", true},
    {11, nullptr, "results title", false},
    {12, "Miejsce", "place", true},
    {13, nullptr, "leave question", false},
    {14, nullptr, "hint", false},
    {15, "Sztuczek do wykonania", "tricks still to come", true},
    {16, "Punkty", "points", true},
    {17, "+", "prefix of the points earned", false},
};

constexpr int kLeaveQuestion = 13, kHint = 14, kToCome = 15, kPoints = 16, kPlus = 17;
constexpr int kDone = 9, kMissed = 10, kResultsTitle = 11, kPlace = 12;

// The too-few-tricks notices: the level's name as the calendar writes it (txt/konkursy.txt,
// lines 4 to 7) and the fewest tricks the contest admits.
struct Notice {
    int n, level, tricks;
};
const std::vector<Notice> kNotices = {{4, 0, 3}, {5, 1, 4}, {6, 2, 6}, {7, 3, 8}};

}  // namespace

TEST(ObedienceTexts, EveryLineTheScreensReadIsCleanText) {
    ASSERT_TRUE(isFile(kTable));
    const auto txt = loadTxtFile(kTable);
    EXPECT_EQ(txt->lines(), static_cast<int>(kLines.size()));
    std::set<std::string> seen;
    for (const Line& l : kLines) {
        const std::string text = txtLine(txt, l.n);
        SCOPED_TRACE("line " + std::to_string(l.n) + " (" + l.role + "): " + text);
        expectClean(text);
        if (l.exact) {
            EXPECT_EQ(text, l.exact);
        }
        if (l.label) {
            EXPECT_EQ(text.find(':'), std::string::npos) << "the screen adds the separator";
        }
        EXPECT_TRUE(seen.insert(text).second) << "the same text twice";
    }
    EXPECT_NE(txtLine(txt, kLeaveQuestion).find('?'), std::string::npos) << "the question asks";
}

// Each notice names the contest level as the calendar does and the number of tricks needed,
// with the noun agreeing with the number.
TEST(ObedienceTexts, NoticesNameTheLevelAndTheTricksNeeded) {
    const auto txt = loadTxtFile(kTable);
    const auto levels = loadTxtFile("txt/konkursy.txt");
    for (const Notice& c : kNotices) {
        const std::string text = txtLine(txt, c.n);
        SCOPED_TRACE("line " + std::to_string(c.n) + ": " + text);
        const std::string level = lowerPl(txtLine(levels, c.level + 4));
        ASSERT_FALSE(level.empty());
        EXPECT_NE(lowerPl(text).find(level), std::string::npos) << "not the calendar's \"" << level << "\"";
        EXPECT_NE(lowerPl(text).find("posłuszeństwa"), std::string::npos) << "which contest";
        std::smatch m;
        const std::regex count("(^|[^0-9])([0-9]+) (sztucz[a-ząćęłńóśźż]*)");
        ASSERT_TRUE(std::regex_search(text, m, count)) << "no number of tricks";
        EXPECT_EQ(std::stoi(m[2]), c.tricks);
        EXPECT_EQ(m[3].str(), c.tricks >= 2 && c.tricks <= 4 ? "sztuczki" : "sztuczek");
    }
}

// Every letter of the contest's texts, of its help and of the agility contest's texts is in
// both of the game's faces: a missing glyph would be drawn as nothing.
TEST(ObedienceTexts, EveryLetterIsInBothFonts) {
    Faces faces;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& table : {kTable, kAgility}) {
        ASSERT_TRUE(isFile(table)) << table;
        const auto txt = loadTxtFile(table);
        for (int n = 1; n <= txt->lines(); ++n)
            texts.emplace_back(table + ":" + std::to_string(n), txtLine(txt, n));
    }
    texts.emplace_back(kPopUps + ":5", line(kPopUps, kHelpPopUp));
    for (const auto& [where, text] : texts)
        for (char32_t letter : Utf8Decode(text))
            for (const std::string& face : {kBody, kTitle})
                EXPECT_TRUE(faces.has(face, letter))
                    << where << " U+" << std::hex << static_cast<unsigned>(letter) << " in " << face;
}

// The counters under the lane, centred in aklatan 24: the icons still to come (25 at most) and
// the points, as many as the best trick over every icon. The short hint goes there too.
TEST(ObedienceTexts, CountersFitTheScreenWidth) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    const auto txt = loadTxtFile(kTable);
    const int most = kMostIcons * bestTrickScore();
    ASSERT_GT(most, 0);
    for (const std::string& shown : {txtLine(txt, kToCome) + " " + std::to_string(kMostIcons),
                                     txtLine(txt, kPoints) + " " + std::to_string(most), txtLine(txt, kHint),
                                     txtLine(txt, kPlus) + std::to_string(bestTrickScore())})
        EXPECT_LE(widthIn(kTitle, 24, shown), 700) << shown;
}

// The results window is 400 wide with a frame: the scores centred in aklatan 20, the title and
// the place in aklatan 24, each within 360 pixels.
TEST(ObedienceTexts, ResultsFitTheResultsWindow) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    const auto txt = loadTxtFile(kTable);
    const std::string icons = std::to_string(kMostIcons);
    for (const std::string& shown :
         {txtLine(txt, kPoints) + ": " + std::to_string(kMostIcons * bestTrickScore()),
          txtLine(txt, kDone) + ": " + icons, txtLine(txt, kMissed) + ": " + icons})
        EXPECT_LE(widthIn(kTitle, 20, shown), 360) << shown;
    for (const std::string& shown : {txtLine(txt, kResultsTitle), txtLine(txt, kPlace) + ": 20"})
        EXPECT_LE(widthIn(kTitle, 24, shown), 360) << shown;
}

// The notices and the contest's help open in the message box: 400 wide at (200, 200), the text
// in aklatan 14 wrapped in 380 pixels from (210, 210); the window grows with the text (its
// height is the text's plus 100) and carries "ok" centred 40 pixels above its bottom. The whole
// window stays on the screen and the button below the text.
TEST(ObedienceTexts, NoticesAndHelpFitTheMessageBox) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail("data/gui_popup.gui");
    ASSERT_TRUE(gui);
    auto ok = std::dynamic_pointer_cast<TButton>(gui->getItem("ok"));
    ASSERT_TRUE(ok);
    const Box okAtRest = grown(*ok);
    std::vector<std::pair<std::string, std::string>> messages;
    for (const Notice& c : kNotices)
        messages.emplace_back(kTable + ":" + std::to_string(c.n), line(kTable, c.n));
    messages.emplace_back(kPopUps + ":5", line(kPopUps, kHelpPopUp));
    for (const auto& [where, text] : messages) {
        SCOPED_TRACE(where + ": " + text);
        expectClean(text);
        const auto lines = paragraph(kTitle, 14, text, 210, 210, 380, TAlign::LEFT);
        ASSERT_FALSE(lines.empty());
        const Box all = around(lines);
        const int winH = (all.y2 - 210) + 100;
        const Box window = rect(200, 200, 400, winH);
        EXPECT_LE(all.x2, 590) << all;
        EXPECT_LE(window.y2, 600 - 10) << "the message box runs off the screen";
        const int shift = (winH + 160) - static_cast<int>(ok->dim.y);
        const Box button{okAtRest.x1, okAtRest.y1 + shift, okAtRest.x2, okAtRest.y2 + shift};
        EXPECT_TRUE(button.inside(window)) << button;
        EXPECT_GE(button.y1, all.y2) << "the button covers the text";
    }
    EXPECT_GE(paragraph(kTitle, 14, line(kPopUps, kHelpPopUp), 210, 210, 380, TAlign::LEFT).size(), 4u)
        << "the help says what to click and when";
}

// The leave question goes into the yes/no window (400 x 200 at (200, 200)), justified in the
// font the screen passes: every line inside the window and above its buttons.
TEST(ObedienceTexts, LeaveQuestionFitsTheYesNoWindow) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail("data/gui_yesOrNo.gui");
    ASSERT_TRUE(gui);
    auto text = gui->getItemAs<TText>("tekst");
    auto yes = gui->getItemAs<TButton>("yes");
    auto no = gui->getItemAs<TButton>("no");
    ASSERT_TRUE(text && yes && no);
    const Box window = rect(200, 200, 400, 200);
    const int buttonsTop = std::min(grown(*yes).y1, grown(*no).y1);
    for (int size : {14, 24}) {
        SCOPED_TRACE("aklatan " + std::to_string(size));
        const auto lines =
            paragraph(kTitle, size, line(kTable, kLeaveQuestion), static_cast<int>(text->dim.x),
                      static_cast<int>(text->dim.y), static_cast<int>(text->dim.w), TAlign::JUSTIFY,
                      static_cast<int>(text->_adW));
        ASSERT_FALSE(lines.empty());
        const Box all = around(lines);
        EXPECT_TRUE(all.inside(window, 12)) << all;
        EXPECT_LE(all.y2 + 4, buttonsTop) << "the question runs into the buttons: " << all;
    }
}

// ---------------------------------------------------------------------------------------------
// The agility contest's table: its race, its results and the countdown both contests show.

namespace {

const std::vector<Line> kAgilityLines = {
    {1, nullptr, "title", false},
    {2, nullptr, "hint", false},
    {3, nullptr, "passed-by shout", false},
    {4, nullptr, "obstacles", true},
    {5, nullptr, "obstacles taken", true},
    {6, nullptr, "obstacles passed by", true},
    {7, nullptr, "help", false},
    {8, nullptr, "results title", false},
    {9, nullptr, "points in the results", true},
    {10, nullptr, "place", true},
    {11, nullptr, "time", true},
    {12, nullptr, "praise", false},
    {13, nullptr, "praise", false},
    {14, nullptr, "praise", false},
    {15, nullptr, "points", true},
    {16, "3", "countdown", false},
    {17, "2", "countdown", false},
    {18, "1", "countdown", false},
    {19, "Start!", "countdown's end", false},
};

constexpr int kAgilityHelp = 7;

}  // namespace

TEST(AgilityTexts, EveryLineTheScreensReadIsCleanText) {
    ASSERT_TRUE(isFile(kAgility));
    const auto txt = loadTxtFile(kAgility);
    EXPECT_EQ(txt->lines(), static_cast<int>(kAgilityLines.size()));
    std::set<std::string> praise;
    for (const Line& l : kAgilityLines) {
        const std::string text = txtLine(txt, l.n);
        SCOPED_TRACE("line " + std::to_string(l.n) + " (" + l.role + "): " + text);
        expectClean(text);
        if (l.exact) {
            EXPECT_EQ(text, l.exact);
        }
        if (l.label) {
            EXPECT_EQ(text.find(':'), std::string::npos) << "the screen adds the separator";
        }
        if (std::string(l.role) == "praise") {
            EXPECT_TRUE(praise.insert(text).second) << "the same praise twice";
        }
    }
}

// The help is written justified from (210, 210), 360 pixels wide, in the help window at
// (190, 180) of 400 x 300, above the "ok" button the agility contest borrows from the beauty
// contest's GUI. The results list its counts in aklatan 20 and its title and place in
// aklatan 24, within 360 pixels.
TEST(AgilityTexts, HelpAndResultsFitTheirWindows) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail("data/gui_konkurspieknosci.gui");
    ASSERT_TRUE(gui);
    auto ok = std::dynamic_pointer_cast<TButton>(gui->getItem("ok"));
    ASSERT_TRUE(ok);
    const auto txt = loadTxtFile(kAgility);
    for (int size : {14, 15}) {
        SCOPED_TRACE("bluehigh " + std::to_string(size));
        const auto lines = paragraph(kBody, size, txtLine(txt, kAgilityHelp), 210, 210, 360, TAlign::JUSTIFY);
        ASSERT_FALSE(lines.empty());
        const Box all = around(lines);
        EXPECT_TRUE(all.inside(rect(190, 180, 400, 300), 12)) << all;
        EXPECT_LE(all.y2, grown(*ok).y1 - 4) << "the help runs into the button";
        EXPECT_GE(lines.back().y2 - 210, 5 * (lines.front().y2 - lines.front().y1))
            << "the help says how the race goes and what to click";
    }
    for (int n : {4, 5, 6, 9})
        EXPECT_LE(widthIn(kTitle, 20, txtLine(txt, n) + ": 100"), 360) << txtLine(txt, n);
    EXPECT_LE(widthIn(kTitle, 20, txtLine(txt, 11) + ": 00:00:00"), 360) << txtLine(txt, 11);
    EXPECT_LE(widthIn(kTitle, 24, txtLine(txt, 8)), 360);
    EXPECT_LE(widthIn(kTitle, 24, txtLine(txt, 10) + ": 20"), 360);
}

// ---------------------------------------------------------------------------------------------
// The ring.

TEST(ObedienceRing, AnOpaqueFullScreenPicture) {
    PixmapRef back = loadPicture(kBack);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 800);
    ASSERT_EQ(back->height(), 600);
    int seeThrough = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            seeThrough += alphaOf(back->ReadPixel(x, y)) < 255;
    EXPECT_EQ(seeThrough, 0);
}

// The icons' lane is a plain dark strip: light icons and the faint circle read on it wherever
// they fly, and it is clearly darker than the ring the dog performs on.
TEST(ObedienceRing, ACalmDarkLaneForTheIcons) {
    PixmapRef back = loadPicture(kBack);
    ASSERT_TRUE(back);
    const Tone lane = tone(*back, kLane), ring = tone(*back, kDog);
    EXPECT_LT(lane.mean, 100) << "the lane is not dark";
    EXPECT_LT(lane.spread, 12) << "the lane is busy";
    EXPECT_LT(lane.mean + 40, ring.mean) << "the lane is not darker than the ring";
    const Tone circle = tone(*back, rect(kCircleX - 32, kCircleY - 32, 64, 64));
    EXPECT_LT(circle.spread, 12) << "the circle's spot is busy";
    for (int x = kLane.x1; x < kLane.x2; x += 100) {
        const Tone stretch = tone(*back, rect(x, kLane.y1, 100, kLane.y2 - kLane.y1));
        EXPECT_NEAR(stretch.mean, lane.mean, 12) << "the lane changes at x " << x;
    }
}

// The dog performs on the carpet: every pixel where it stands is the ring's green, and the
// carpet there is even, so the model and its shadow read.
TEST(ObedienceRing, TheDogStandsOnTheGreenCarpet) {
    PixmapRef back = loadPicture(kBack);
    ASSERT_TRUE(back);
    for (const Box& where : {kDog, kFeet}) {
        int other = 0;
        for (int y = where.y1; y < where.y2; ++y)
            for (int x = where.x1; x < where.x2; ++x)
                other += !carpet(back->ReadPixel(x, y));
        EXPECT_EQ(other, 0) << "not carpet in " << where;
    }
    EXPECT_LT(tone(*back, kDog).spread, 15) << "the carpet under the dog is busy";
}

// ---------------------------------------------------------------------------------------------
// The target circle: a ring with an open middle, drawn at alpha 0.3 centred on (400, 60).

TEST(ObedienceCircle, ARingOpenInTheMiddle) {
    PixmapRef pm = loadPicture(kCircle);
    ASSERT_TRUE(pm);
    const int w = pm->width(), h = pm->height();
    EXPECT_NEAR(w, 64, 4);
    EXPECT_NEAR(h, 64, 4);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(alphaOf(pm->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
    // The 48-pixel icon passes through the middle in full view.
    int covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x - cx, y - cy) < 22) covered += alphaOf(pm->ReadPixel(x, y)) >= 16;
    EXPECT_EQ(covered, 0) << "the middle is not open";
    // The ring is solid all the way round, just outside the icon.
    for (int k = 0; k < 36; ++k) {
        const double a = k * 3.14159265358979 / 18;
        const int x = static_cast<int>(std::lround(cx + 27.5 * std::cos(a)));
        const int y = static_cast<int>(std::lround(cy + 27.5 * std::sin(a)));
        EXPECT_GT(alphaOf(pm->ReadPixel(x, y)), 200u) << "a gap in the ring at " << x << "," << y;
    }
}

// Drawn at alpha 0.3 over the lane, the ring still stands out from it.
TEST(ObedienceCircle, ReadsFaintlyOverTheLane) {
    PixmapRef pm = loadPicture(kCircle), back = loadPicture(kBack);
    ASSERT_TRUE(pm && back);
    const int left = kCircleX - pm->width() / 2, top = kCircleY - pm->height() / 2;
    double change = 0;
    int n = 0;
    for (int y = 0; y < pm->height(); ++y)
        for (int x = 0; x < pm->width(); ++x) {
            const std::uint32_t p = pm->ReadPixel(x, y);
            if (alphaOf(p) <= 200) continue;
            const double a = 0.3 * alphaOf(p) / 255.0;
            const int under = luminance(back->ReadPixel(left + x, top + y));
            change += std::abs(a * luminance(p) + (1 - a) * under - under);
            ++n;
        }
    ASSERT_GT(n, 0);
    EXPECT_GT(change / n, 25) << "the circle vanishes into the lane";
}

// ---------------------------------------------------------------------------------------------
// The way out: one button, at the bottom right, clear of everything the contest draws.

TEST(ObedienceGui, OneWayOutInTheGamesButtonStyle) {
    ASSERT_TRUE(isFile(kGuiFile));
    std::vector<std::string> ids;
    for (const Block& b : guiBlocks(kGuiFile)) {
        SCOPED_TRACE(b.kind + " " + b.id);
        ASSERT_EQ(b.kind, "BUTTON") << "the screen draws its own texts and pictures";
        ids.push_back(b.id);
        EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        const std::string gfx = entryString(b.entries, "GFX");
        EXPECT_EQ(gfx.rfind("gfx/konkursy/posluszenstwa/", 0), 0u) << gfx;
        PixmapRef pm = loadPicture(gfx);
        ASSERT_TRUE(pm);
        const int w = pm->width(), h = pm->height();
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(alphaOf(pm->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
        int outline = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                outline += outlineBrown(pm->ReadPixel(x, y));
        EXPECT_GT(outline, w * h / 100) << "no soft dark-brown line";
    }
    EXPECT_EQ(ids, std::vector<std::string>{"exit"});
}

TEST(ObedienceGui, TheWayOutCoversNothing) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(kGuiFile);
    ASSERT_TRUE(gui);
    auto way = std::dynamic_pointer_cast<TButton>(gui->getItem("exit"));
    ASSERT_TRUE(way && way->_image);
    const Box box = grown(*way);
    SCOPED_TRACE(::testing::PrintToString(box));
    EXPECT_TRUE(box.inside(kScreen));
    EXPECT_GE(box.x1, 600) << "not at the right";
    EXPECT_GE(box.y1, 450) << "not at the bottom";
    const std::vector<std::pair<std::string, Box>> drawn = {{"the trick buttons", kButtonRow},
                                                            {"the dog", kDog},
                                                            {"the counters", kCounters},
                                                            {"the lane", kLane}};
    for (const auto& [what, other] : drawn)
        EXPECT_FALSE(box.meets(other)) << "covers " << what;
}
