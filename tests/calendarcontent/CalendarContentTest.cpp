// The calendar and the contest summary as the game folder holds them after the content build:
// the names of the contest kinds and levels, the calendar's texts and day remarks, the
// summary's lines, both GUIs, and the calendar's paper wherever the screens write on it.
// The screens draw their texts themselves, so the places below are the ones they write at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/FatalError.h"
#include "gui/Gui.h"
#include "gui/Paragraph.h"
#include "gui/SkinAnimation.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace fs = std::filesystem;

namespace {

const std::string kKinds = "txt/konkursy.txt";
const std::string kCalendar = "txt/kalendarz.txt";
const std::string kSummary = "txt/dane_konkursow.txt";
const std::string kRemarks = "txt/teksty.txt";

// Lines of txt/dane_konkursow.txt: the reached levels 0 to 4 and the kinds 0 to 2.
const int kReachedLines[5] = {2, 3, 4, 5, 9};
const int kSummaryKindLines[3] = {6, 7, 8};

// The longest name the naming panel accepts, in its widest letters.
const std::string kWidestName(13, 'W');

std::vector<std::string> tableLines(const std::string& path) {
    const auto t = loadTxtFile(path);
    return t && t->loaded ? t->txt : std::vector<std::string>{};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool startsUpper(const std::string& s) {
    const auto cps = Utf8Decode(s);
    return !cps.empty() && ((cps[0] >= U'A' && cps[0] <= U'Z') ||
                            std::u32string(U"ĄĆĘŁŃÓŚŹŻ").find(cps[0]) != std::u32string::npos);
}

bool startsLower(const std::string& s) {
    const auto cps = Utf8Decode(s);
    return !cps.empty() && ((cps[0] >= U'a' && cps[0] <= U'z') ||
                            std::u32string(U"ąćęłńóśźż").find(cps[0]) != std::u32string::npos);
}

// The name of a contest as every screen writes it: the level, a blank, the kind.
std::string contestName(int kind, int level) {
    return line(kKinds, 4 + level) + " " + line(kKinds, 1 + kind);
}

// ---------------------------------------------------------------------------------------------
// Boxes and text placed as the screens place it.

// The game's two faces at the sizes the calendar and the summary use.
struct Fonts {
    FontRef small = LoadImageFont("fonts/bluehigh.ttf", 10);   // the calendar's texts
    FontRef title = LoadImageFont("fonts/bluehigh.ttf", 12);   // the calendar's title
    FontRef lines = LoadImageFont("fonts/aklatan.ttf", 18);    // the summary's lines
    FontRef heading = LoadImageFont("fonts/aklatan.ttf", 20);  // the summary's title
    bool loaded() const { return small && title && lines && heading; }
};

const Fonts& fonts() {
    static const Fonts f;
    return f;
}

int textHeight(const FontRef& font) {
    SetImageFont(font);
    return TextHeight();
}

int textWidth(const FontRef& font, const std::string& text) {
    SetImageFont(font);
    return TextWidth(text);
}

// A paragraph as drawParagraph lays it out: one box per line.
struct Placed {
    std::vector<Box> lines;
    int widest = 0;
};

Placed paragraph(const FontRef& font, const std::string& text, int x, int y, int width, TAlign align) {
    SetImageFont(font);
    const int h = TextHeight();
    int height = 0;
    Placed out;
    for (const auto& piece : layoutParagraph(
             text, x, y, width, align, h, [](const std::string& s) { return TextWidth(s); }, height)) {
        const int w = TextWidth(piece.text);
        out.widest = std::max(out.widest, w);
        out.lines.push_back(rect(static_cast<int>(piece.x), static_cast<int>(piece.y), w, h));
    }
    return out;
}

// The day remark with the widest name and breed the game can put in.
std::string widestRemark(const std::string& remark) {
    std::string breed;
    const auto breeds = tableLines("txt/rasy.txt");
    for (size_t k = 0; k < breeds.size(); k += 2)  // name, description, name, ...
        if (textWidth(fonts().small, breeds[k]) > textWidth(fonts().small, breed)) breed = breeds[k];
    return replaceAll(replaceAll(remark, "#IMIE#", kWidestName), "#RASA#", breed);
}

// Everything the calendar screen writes on its paper, named.
std::vector<std::pair<std::string, Box>> calendarTexts() {
    const Fonts& f = fonts();
    std::vector<std::pair<std::string, Box>> out;
    auto add = [&](const std::string& what, const Placed& p) {
        for (const Box& b : p.lines)
            out.emplace_back(what, b);
    };
    // The title over the rings, the heading of the coming contests and the rule under it.
    add("title",
        paragraph(f.title, line(kCalendar, 1), 200, 110 - textHeight(f.title) / 2, 400, TAlign::CENTER));
    add("heading",
        paragraph(f.small, line(kCalendar, 2), 460, 150 - textHeight(f.small) / 2, 200, TAlign::CENTER));
    out.emplace_back("rule", rect(470, 175, 181, 1));
    // Four coming days: a label from the clock's table, then any contest in grey below it.
    for (int i = 0; i < 4; ++i) {
        const std::string label = line("txt/time.txt", 13 + i) + ":";
        out.emplace_back("label " + label,
                         rect(490, 180 + 60 * i, textWidth(f.small, label), textHeight(f.small)));
        for (int kind = 0; kind < 3; ++kind)
            for (int level = 0; level < 4; ++level)
                add("contest " + std::to_string(i),
                    paragraph(f.small, contestName(kind, level), 490, 204 + 60 * i, 150, TAlign::CENTER));
    }
    // The left page: the day, the remark, the photos with their caption, today's contest.
    for (int day : {1, 42, 365, 9999})
        add("day", paragraph(f.small, std::to_string(day) + " " + line(kCalendar, 3), 190,
                             150 - textHeight(f.small) / 2, 240, TAlign::CENTER));
    for (const auto& remark : tableLines(kRemarks))
        add("remark", paragraph(f.small, widestRemark(remark), 200, 180, 230, TAlign::LEFT));
    for (Box b : paragraph(f.small, line(kCalendar, 7), 200, 285, 240, TAlign::CENTER).lines)
        out.emplace_back("caption", Box{b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y2 + 1});  // outlined
    for (int i = 0; i < 4; ++i)
        out.emplace_back("photo " + std::to_string(i), rect(210 + 50 * i, 300, 40, 30));
    out.emplace_back("today's rule", rect(190, 337, 239, 1));
    for (int kind = 0; kind < 3; ++kind)
        for (int level = 0; level < 4; ++level)
            add("today", paragraph(f.small, line(kCalendar, 5) + contestName(kind, level), 190, 340, 240,
                                   TAlign::CENTER));
    return out;
}

// ---------------------------------------------------------------------------------------------
// The GUI definitions, read as blocks, their widgets placed by their pictures.

// What a widget covers on the screen: a picture from its corner, a button around its middle
// as big as it grows under the pointer.
struct Widget {
    std::string kind, id, gfx;
    Box box;
};

std::vector<Widget> placedWidgets(const std::string& path) {
    std::vector<Widget> out;
    for (const Block& b : guiBlocks(path)) {
        if (b.kind != "BUTTON" && b.kind != "ANIM") continue;
        const std::string gfx = entryString(b.entries, "GFX");
        const PixmapRef pm = isFile(gfx) ? LoadPixmap(gfx) : nullptr;
        if (!pm || pm->empty()) {
            ADD_FAILURE() << path << ": " << b.id << " has no picture " << gfx;
            continue;
        }
        const auto pos = entryNumbers(b.entries, "POSITION", 2);
        Box box;
        if (b.kind == "ANIM") {
            box = rect(pos[0], pos[1], pm->width(), pm->height());
        } else {
            const float hw = pm->width() * 0.55f, hh = pm->height() * 0.55f;
            box = {static_cast<int>(pos[0] - hw), static_cast<int>(pos[1] - hh),
                   static_cast<int>(pos[0] + hw + 0.5f), static_cast<int>(pos[1] + hh + 0.5f)};
        }
        out.push_back({b.kind, b.id, gfx, box});
    }
    return out;
}

const Widget* findWidget(const std::vector<Widget>& widgets, const std::string& id) {
    for (const auto& w : widgets)
        if (w.id == id) return &w;
    ADD_FAILURE() << "no widget " << id;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The text tables.

namespace {

struct Table {
    std::string path;
    std::vector<int> used;    // the lines the screens read: there and not empty
    std::set<int> openEnded;  // lines the code writes more text straight after: they end in a blank
};

const std::vector<Table> kTables = {
    {kKinds, {1, 2, 3, 4, 5, 6, 7}, {}},
    {kCalendar, {1, 2, 3, 5, 7}, {5}},
    {kSummary, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
    {kRemarks, {1, 2}, {}},
};

void PrintTo(const Table& t, std::ostream* os) {
    *os << t.path;
}

}  // namespace

class CalendarTables : public ::testing::TestWithParam<Table> {};

TEST_P(CalendarTables, HoldTheUsedLinesAsCleanText) {
    const Table& t = GetParam();
    ASSERT_TRUE(isFile(t.path));
    const auto lines = tableLines(t.path);
    for (int n : t.used) {
        const std::string text = line(t.path, n);
        EXPECT_NE(text, kBeyond) << "line " << n;
        EXPECT_FALSE(text.empty()) << "line " << n;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        const std::string& text = lines[k];
        SCOPED_TRACE("line " + std::to_string(n) + ": \"" + text + "\"");
        EXPECT_FALSE(text.empty());
        if (text.empty()) continue;
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find('\t'), std::string::npos);
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_NE(text.front(), ' ');
        EXPECT_EQ(text.back() == ' ', t.openEnded.count(n) == 1)
            << (t.openEnded.count(n) ? "the code writes on right after it: it ends in a blank"
                                     : "a trailing blank");
    }
}

// The screens draw these with both faces (texts on the pages, tooltips, the summary): a
// missing glyph would be drawn as nothing.
TEST_P(CalendarTables, HaveEveryLetterInBothFonts) {
    const Table& t = GetParam();
    const FontRef faces[] = {LoadImageFont("fonts/bluehigh.ttf", 10), LoadImageFont("fonts/aklatan.ttf", 18)};
    for (const FontRef& face : faces)
        ASSERT_TRUE(face) << "the game's fonts";
    for (const auto& text : tableLines(t.path))
        for (char32_t letter : Utf8Decode(text))
            for (size_t k = 0; k < 2; ++k)
                EXPECT_TRUE(FontHasGlyph(faces[k], letter))
                    << (k ? "aklatan" : "bluehigh") << ": U+" << std::hex << static_cast<unsigned>(letter)
                    << " in \"" << text << "\"";
}

// Only the remarks go through the name and breed replacement, and only the page's
// day count (line 3 of the calendar table) places the day; elsewhere a '#' would show.
TEST_P(CalendarTables, UseOnlyTheNameAndBreedPlaceholders) {
    const Table& t = GetParam();
    const auto lines = tableLines(t.path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string rest = lines[i];
        if (t.path == kRemarks) rest = replaceAll(replaceAll(rest, "#IMIE#", ""), "#RASA#", "");
        if (t.path == kCalendar && i == 2) rest = replaceAll(rest, "#DZIEN#", "");
        EXPECT_EQ(rest.find('#'), std::string::npos) << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(CalendarContent, CalendarTables, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// "<level> <kind>": the level starts the name, the kind follows in lower case; each of the
// twelve names is its own and fits two lines of a coming day on the calendar.
TEST(ContestNames, EveryLevelReadsBeforeEveryKind) {
    ASSERT_TRUE(fonts().loaded());
    std::set<std::string> names;
    for (int level = 0; level < 4; ++level)
        EXPECT_TRUE(startsUpper(line(kKinds, 4 + level))) << line(kKinds, 4 + level);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_TRUE(startsLower(line(kKinds, 1 + kind))) << line(kKinds, 1 + kind);
    for (int kind = 0; kind < 3; ++kind)
        for (int level = 0; level < 4; ++level) {
            const std::string name = contestName(kind, level);
            EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
            const Placed p = paragraph(fonts().small, name, 490, 204, 150, TAlign::CENTER);
            EXPECT_LE(p.lines.size(), 2u) << name;
            EXPECT_LE(p.widest, 150) << name;
        }
}

// Each kind's line, "<reached level> <kind>", is one line of the summary window: the lines
// are 30 pixels apart and centred in 430 pixels at x 180, which must keep them on the paper
// inside the wood frame (x 190 to 608).
TEST(ContestSummary, EveryLineFitsOneLineOfTheWindow) {
    ASSERT_TRUE(fonts().loaded());
    constexpr int kLeft = 190, kRight = 608;
    auto fits = [&](const FontRef& font, const std::string& text) {
        const int w = textWidth(font, text);
        const int x1 = 180 + (430 - w) / 2;
        EXPECT_GE(x1, kLeft) << "\"" << text << "\" is " << w << " pixels wide";
        EXPECT_LE(x1 + w, kRight) << "\"" << text << "\" is " << w << " pixels wide";
    };
    fits(fonts().heading, line(kSummary, 1));
    std::set<std::string> levels;
    for (int reached : kReachedLines) {
        EXPECT_TRUE(startsUpper(line(kSummary, reached))) << line(kSummary, reached);
        EXPECT_TRUE(levels.insert(line(kSummary, reached)).second) << "twice: " << line(kSummary, reached);
        for (int kind : kSummaryKindLines)
            fits(fonts().lines, line(kSummary, reached) + " " + line(kSummary, kind));
    }
    for (int kind : kSummaryKindLines)
        EXPECT_TRUE(startsLower(line(kSummary, kind))) << line(kSummary, kind);
}

// The first line greets the first day, the others are drawn at random for the days after:
// each is short, its own, and with the widest name and breed still wraps inside the remark's
// place on the left page (x 200 to 430 from y 180) above the photo caption at y 285.
TEST(CalendarRemarks, FitThePageWithAnyNameAndBreed) {
    ASSERT_TRUE(fonts().loaded());
    const auto remarks = tableLines(kRemarks);
    ASSERT_GE(remarks.size(), 2u) << "a greeting and at least one remark for the days after";
    std::set<std::string> seen;
    for (const auto& remark : remarks) {
        SCOPED_TRACE(remark);
        EXPECT_TRUE(seen.insert(remark).second) << "twice";
        EXPECT_LE(CharCount(remark), 140u);
        const Placed p = paragraph(fonts().small, widestRemark(remark), 200, 180, 230, TAlign::LEFT);
        ASSERT_FALSE(p.lines.empty());
        EXPECT_LE(p.widest, 230);
        EXPECT_LE(p.lines.back().y2, 285) << p.lines.size() << " lines";
    }
}

// ---------------------------------------------------------------------------------------------
// The GUI definitions: only pictures and exactly the buttons the screens react to.

namespace {

struct GuiFile {
    std::string path;
    std::set<std::string> buttons;
};

const std::vector<GuiFile> kGuiFiles = {
    {"data/gui_kalendarz.gui", {"ok", "prev", "next", "foto", "konkursy"}},
    {"data/gui_dane_konkursow.gui", {"OK"}},
};

void PrintTo(const GuiFile& g, std::ostream* os) {
    *os << g.path;
}

}  // namespace

class CalendarGuiFiles : public ::testing::TestWithParam<GuiFile> {};

TEST_P(CalendarGuiFiles, NameTheScreensButtonsAndExistingFiles) {
    const GuiFile& g = GetParam();
    ASSERT_TRUE(isFile(g.path));
    std::set<std::string> buttons, ids;
    for (const Block& b : guiBlocks(g.path)) {
        SCOPED_TRACE(g.path + ": " + b.kind + " " + b.id);
        // The screens write their texts themselves: a text widget would write over them.
        ASSERT_TRUE(b.kind == "BUTTON" || b.kind == "ANIM") << "unexpected kind";
        EXPECT_TRUE(ids.insert(upper(b.id)).second) << "duplicate id";
        EXPECT_TRUE(isFile(entryString(b.entries, "GFX"))) << entryString(b.entries, "GFX");
        if (b.kind == "BUTTON") {
            buttons.insert(b.id);
            EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        } else {
            EXPECT_NE(upper(entryString(b.entries, "SCHEMAT")).find("[NORMAL"), std::string::npos);
        }
        bool found = false;
        const auto pos = entryNumbers(b.entries, "POSITION", 2, &found);
        EXPECT_TRUE(found);
        EXPECT_TRUE(pos[0] >= 0 && pos[0] <= 800 && pos[1] >= 0 && pos[1] <= 600) << pos[0] << " " << pos[1];
        if (const auto* d = findEntry(b.entries, "DESCRIPTION")) {
            const std::string& ref = d->_value;
            ASSERT_TRUE(ref.size() > 2 && ref.front() == '[' && ref.back() == ']') << ref;
            EXPECT_TRUE(isFile(ref.substr(1, ref.find('|') - 1))) << ref;
            const std::string text = resolveText(ref);
            EXPECT_FALSE(text.empty()) << ref;
            EXPECT_NE(text, kBeyond) << ref;
        }
    }
    EXPECT_EQ(buttons, g.buttons);
}

// The game's own loader takes the file and finds every picture.
TEST_P(CalendarGuiFiles, LoadWithEveryPicture) {
    const GuiFile& g = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    auto previous = setFatalErrorHandler(throwFatalError);
    GuiRef gui;
    ASSERT_NO_THROW(gui = loadGui(g.path));
    setFatalErrorHandler(previous);
    const auto widgets = placedWidgets(g.path);
    ASSERT_EQ(gui->_listaObiektow.size(), widgets.size());
    for (size_t k = 0; k < widgets.size(); ++k) {
        const auto& w = gui->_listaObiektow[k];
        EXPECT_EQ(w->_id, widgets[k].id);
        if (auto b = std::dynamic_pointer_cast<TButton>(w)) {
            EXPECT_TRUE(b->_image) << w->_id;
        } else if (auto a = std::dynamic_pointer_cast<TSkinAnimation>(w)) {
            ASSERT_TRUE(a->gfx) << w->_id;
            EXPECT_EQ(ImageWidth(a->gfx.get()), widgets[k].box.x2 - widgets[k].box.x1) << w->_id;
        } else {
            ADD_FAILURE() << w->_id << ": neither a button nor a picture";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CalendarContent, CalendarGuiFiles, ::testing::ValuesIn(kGuiFiles),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// ---------------------------------------------------------------------------------------------
// The calendar's layout.

namespace {
const Box kCalendarArea = rect(160, 80, 520, 380);  // where the open calendar lies
const int kSpine = 450;                             // between the left and the right page
}  // namespace

// The open calendar is the first thing the GUI draws, over the whole calendar's place.
TEST(CalendarLayout, ThePictureComesFirstAndCoversTheCalendar) {
    const auto widgets = placedWidgets("data/gui_kalendarz.gui");
    ASSERT_FALSE(widgets.empty());
    EXPECT_EQ(widgets.front().kind, "ANIM");
    const Box picture = widgets.front().box;
    EXPECT_TRUE(kCalendarArea.inside(picture)) << picture;
    EXPECT_TRUE(picture.inside(rect(0, 0, 800, 600))) << picture;
    for (size_t k = 1; k < widgets.size(); ++k)
        EXPECT_EQ(widgets[k].kind, "BUTTON") << widgets[k].id << ": pictures after the calendar cover it";
}

// No button, even grown under the pointer, covers another or anything the screen writes; the
// page turns sit at the lower outer corners, closing in the middle below the pages' texts,
// the photos on the left page and the results on the right one.
TEST(CalendarLayout, ButtonsKeepClearOfEachOtherAndOfEveryText) {
    ASSERT_TRUE(fonts().loaded());
    const auto widgets = placedWidgets("data/gui_kalendarz.gui");
    ASSERT_FALSE(widgets.empty());
    const Box picture = widgets.front().box;
    const auto texts = calendarTexts();
    int lowestText = 0;
    for (const auto& [what, box] : texts)
        lowestText = std::max(lowestText, box.y2);
    for (size_t i = 1; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        SCOPED_TRACE(w.id + " " + ::testing::PrintToString(w.box));
        EXPECT_TRUE(w.box.inside(picture)) << "off the calendar";
        for (size_t k = 1; k < i; ++k)
            EXPECT_FALSE(w.box.meets(widgets[k].box)) << "covers " << widgets[k].id;
        for (const auto& [what, box] : texts)
            EXPECT_FALSE(w.box.meets(box)) << "covers the " << what << " at " << box;
    }
    const Widget* prev = findWidget(widgets, "prev");
    const Widget* next = findWidget(widgets, "next");
    const Widget* ok = findWidget(widgets, "ok");
    const Widget* foto = findWidget(widgets, "foto");
    const Widget* results = findWidget(widgets, "konkursy");
    ASSERT_TRUE(prev && next && ok && foto && results);
    EXPECT_LT(prev->box.cx(), 260);
    EXPECT_GT(next->box.cx(), 580);
    EXPECT_NEAR(ok->box.cx(), 400, 20);
    for (const Widget* w : {prev, next, ok})
        EXPECT_GT(w->box.cy(), lowestText - 20) << w->id << " below the texts";
    EXPECT_LT(foto->box.x2, kSpine);
    EXPECT_GT(results->box.x1, kSpine);
}

// Where the screen writes, in black and grey, the paper is opaque, light and plain.
TEST(CalendarLayout, ThePaperIsLightWhereTheCodeWrites) {
    ASSERT_TRUE(fonts().loaded());
    const auto widgets = placedWidgets("data/gui_kalendarz.gui");
    ASSERT_FALSE(widgets.empty());
    const PixmapRef pm = LoadPixmap(widgets.front().gfx);
    ASSERT_TRUE(pm && !pm->empty());
    const Box picture = widgets.front().box;
    std::set<std::string> reported;
    for (const auto& [what, box] : calendarTexts()) {
        int darkest = 255;
        for (int y = box.y1; y < std::max(box.y2, box.y1 + 1); ++y)
            for (int x = box.x1; x < std::max(box.x2, box.x1 + 1); ++x) {
                const std::uint32_t p = pm->ReadPixel(x - picture.x1, y - picture.y1);
                const int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                darkest = std::min(darkest, a < 255 ? 0 : (r * 299 + g * 587 + b * 114) / 1000);
            }
        if (darkest < 185 && reported.insert(what).second)
            ADD_FAILURE() << "the paper under the " << what << " at " << box << " goes down to " << darkest;
    }
}

// ---------------------------------------------------------------------------------------------
// The summary's layout: the screen draws a wood-framed window of style 2 at (170, 150), 460 by
// 280, and writes its title at y 180 and a line per kind at y 240, 270 and 300.

TEST(SummaryLayout, PicturesAndTheButtonKeepOffTheLines) {
    ASSERT_TRUE(fonts().loaded());
    const Box window = rect(170, 150, 460, 280);
    std::vector<Box> texts;
    auto add = [&](const FontRef& font, const std::string& text, int y) {
        for (const Box& b : paragraph(font, text, 180, y, 430, TAlign::CENTER).lines)
            texts.push_back({b.x1, b.y1, b.x2 + 1, b.y2 + 1});  // with its shadow
    };
    add(fonts().heading, line(kSummary, 1), 180);
    for (int kind = 0; kind < 3; ++kind)
        for (int reached : kReachedLines)
            add(fonts().lines, line(kSummary, reached) + " " + line(kSummary, kSummaryKindLines[kind]),
                240 + 30 * kind);
    const auto widgets = placedWidgets("data/gui_dane_konkursow.gui");
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        SCOPED_TRACE(w.id + " " + ::testing::PrintToString(w.box));
        EXPECT_TRUE(w.box.inside(window, 12)) << "off the window";
        EXPECT_GE(w.box.y1, 322) << "over the lines";
        for (const Box& t : texts)
            EXPECT_FALSE(w.box.meets(t)) << "covers the text at " << t;
        for (size_t k = 0; k < i; ++k)
            EXPECT_FALSE(w.box.meets(widgets[k].box)) << "covers " << widgets[k].id;
    }
    const Widget* ok = findWidget(widgets, "OK");
    ASSERT_TRUE(ok);
    EXPECT_NEAR(ok->box.cx(), 400, 10) << "in the middle of the window";
}
