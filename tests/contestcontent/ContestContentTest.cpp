// The beauty contest, its results, the podium and the trophies as the game folder holds them
// after the content build: the stage and its falling decorations, the contest's text table and
// the buttons of its windows, the podium, the trophy kinds with their pictures and their places
// on the shelf. Texts must fit the windows the screens draw and be drawable in the game's fonts;
// pictures must leave room where the screens draw over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/FatalError.h"
#include "gui/Gui.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace fs = std::filesystem;

namespace {

const std::string kTable = "txt/konkurspieknosci.txt";
const std::string kBody = "fonts/bluehigh.ttf";
const std::string kTitle = "fonts/aklatan.ttf";

const Box kScreen = rect(0, 0, 800, 600);

// ---------------------------------------------------------------------------------------------
// Pixels.

// The box of the pixels more than half opaque.
Box opaqueBox(const TPixmap& pm) {
    Box b{pm.width(), pm.height(), -1, -1};
    for (int y = 0; y < pm.height(); ++y)
        for (int x = 0; x < pm.width(); ++x)
            if (alphaOf(pm.ReadPixel(x, y)) > 128) {
                b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x + 1), b.y2 = std::max(b.y2, y + 1);
            }
    return b;
}

// Honey or dark wood: clearly warm, red over blue.
bool woody(std::uint32_t argb) {
    const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    return r > b + 40 && r >= g && g > b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The contest's text table.

namespace {

struct Line {
    int n;
    const char* exact;  // the words the screen shows, or null when any clean text will do
    const char* role;
};

const std::vector<Line> kLines = {
    {1, "Przedmioty", "objects left"},
    {2, "Trafione", "hits"},
    {3, nullptr, "start shout"},
    {4, "Zapach", "scent score"},
    {5, nullptr, "coat and cleanliness score"},
    {6, nullptr, "hits score"},
    {7, "Konkurs piękności", "screen title"},
    {8, nullptr, "results title"},
    {9, nullptr, "sum"},
    {10, nullptr, "place"},
    {11, nullptr, "help"},
};

}  // namespace

TEST(BeautyTexts, EveryLineTheScreensReadIsCleanText) {
    ASSERT_TRUE(isFile(kTable));
    const auto txt = loadTxtFile(kTable);
    EXPECT_EQ(txt->lines(), static_cast<int>(kLines.size()));
    std::set<std::string> seen;
    for (const Line& l : kLines) {
        const std::string line = txtLine(txt, l.n);
        SCOPED_TRACE("line " + std::to_string(l.n) + " (" + l.role + "): " + line);
        ASSERT_NE(line, kBeyond);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.find('\r'), std::string::npos);
        EXPECT_EQ(line.find("  "), std::string::npos);
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        if (l.exact) {
            EXPECT_EQ(line, l.exact);
        }
        EXPECT_TRUE(seen.insert(line).second) << "the same text twice";
        // Labels stand before a number the screen writes after them.
        if (l.n != 3 && l.n != 11) {
            EXPECT_EQ(line.find(':'), std::string::npos) << "the screen adds the colon";
        }
    }
}

// Every letter of the contest's and the trophies' texts is in both of the game's faces: a
// missing glyph would be drawn as nothing.
TEST(BeautyTexts, EveryLetterIsInBothFonts) {
    Faces faces;
    for (const std::string& table : {kTable, std::string("txt/trofea.txt")}) {
        ASSERT_TRUE(isFile(table)) << table;
        const auto txt = loadTxtFile(table);
        for (int n = 1; n <= txt->lines(); ++n)
            for (char32_t letter : Utf8Decode(txtLine(txt, n)))
                for (const std::string& font : {kBody, kTitle})
                    EXPECT_TRUE(faces.has(font, letter)) << table << ":" << n << " U+" << std::hex
                                                         << static_cast<unsigned>(letter) << " in " << font;
    }
}

// The help is written justified from (210, 210), 360 pixels wide, in the help window at
// (200, 200) of 400 x 300; it ends above the start button and leaves room round it.
TEST(BeautyHelp, FitsItsWindowAboveTheStartButton) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail("data/gui_konkurspieknosci.gui");
    ASSERT_TRUE(gui && !gui->_listaObiektow.empty());
    auto ok = std::dynamic_pointer_cast<TButton>(gui->_listaObiektow.front());
    ASSERT_TRUE(ok);
    const std::string help = txtLine(loadTxtFile(kTable), 11);
    for (int size : {14, 15}) {
        SCOPED_TRACE("bluehigh " + std::to_string(size));
        FontRef font = LoadImageFont(kBody, size);
        ASSERT_TRUE(font);
        SetImageFont(font);
        SetScale(1, 1);
        int height = 0;
        const auto pieces = layoutParagraph(
            help, 210, 210, 360, TAlign::JUSTIFY, TextHeight(),
            [](const std::string& s) { return TextWidth(s); }, height);
        ASSERT_FALSE(pieces.empty());
        for (const auto& p : pieces)
            EXPECT_LE(p.x + TextWidth(p.text), 570.5) << p.text;
        EXPECT_LE(height, 240);
        EXPECT_LE(210 + height, grown(*ok).y1 - 4) << "the text runs into the start button";
        EXPECT_GE(height, 6 * TextHeight()) << "the help says what the contest is and how to play";
    }
}

// The strip along the top: the counters at aklatan 20 from x 10 and x 630 and the title at
// aklatan 24 centred between them. The results window (400 wide, a wooden frame) centres the
// scores at aklatan 20 and its title and the place at aklatan 24.
TEST(BeautyTexts, CountersTitlesAndScoresFitWhereTheScreensWriteThem) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    const auto txt = loadTxtFile(kTable);
    const FontRef labels = LoadImageFont(kTitle, 20), titles = LoadImageFont(kTitle, 24);
    ASSERT_TRUE(labels && titles);
    SetScale(1, 1);
    SetImageFont(titles);
    const int title = TextWidth(txtLine(txt, 7));
    SetImageFont(labels);
    EXPECT_LE(10 + TextWidth(txtLine(txt, 1) + ": 30"), 400 - title / 2 - 8)
        << "the objects left meet the title";
    EXPECT_LE(630 + TextWidth(txtLine(txt, 2) + ": 30"), 792) << "the hits run off the screen";
    EXPECT_GE(630, 400 + title / 2 + 8) << "the title meets the hits";
    for (int n : {4, 5, 6, 9}) {
        const std::string shown = txtLine(txt, n) + ": 100";
        EXPECT_LE(TextWidth(shown), 360) << shown;
    }
    SetImageFont(titles);
    EXPECT_LE(TextWidth(txtLine(txt, 8)), 360);
    EXPECT_LE(TextWidth(txtLine(txt, 10) + ": 3"), 360);
}

// ---------------------------------------------------------------------------------------------
// The windows' buttons: exactly the ones the screens react to, where they cover nothing.

namespace {

struct GuiFile {
    std::string path;
    std::vector<std::string> buttons;                // exactly these BUTTON ids, in this order
    Box within;                                      // where each button stays as it grows
    std::vector<std::pair<std::string, Box>> clear;  // what the screen draws there
};

// The help window, the results window (texts centred at y 210 to 430, the last one up to 30
// pixels high), the trophy hand-over (the trophy at (400, 280) at full size, its name at y 390)
// and the shelf's way back in its little frame, clear of the plaques.
const std::vector<GuiFile> kGuiFiles = {
    {"data/gui_konkurspieknosci.gui", {"ok"}, rect(200, 200, 400, 300), {}},
    {"data/gui_wyniki.gui", {"ok"}, rect(200, 440, 400, 160), {{"the place", rect(200, 430, 400, 30)}}},
    {"data/gui_ofiarowanie.gui",
     {"ok"},
     rect(250, 150, 320, 340),
     {{"the trophy", rect(330, 190, 140, 180)}, {"its name", rect(250, 390, 320, 30)}}},
    {"data/gui_trofea.gui",
     {"exit"},
     rect(10, 528, 100, 75),
     {{"statuettes' plaque", rect(110, 480, 200, 50)}, {"ribbons' plaque", rect(495, 480, 200, 50)}}},
};

void PrintTo(const GuiFile& g, std::ostream* os) {
    *os << g.path;
}

}  // namespace

class ContestGuiFiles : public ::testing::TestWithParam<GuiFile> {};

TEST_P(ContestGuiFiles, NameTheScreensButtonsAndExistingFiles) {
    const GuiFile& g = GetParam();
    ASSERT_TRUE(isFile(g.path));
    std::vector<std::string> buttons;
    for (const Block& b : guiBlocks(g.path)) {
        SCOPED_TRACE(g.path + ": " + b.kind + " " + b.id);
        ASSERT_EQ(b.kind, "BUTTON") << "the screens draw their own texts and pictures";
        buttons.push_back(b.id);
        EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        EXPECT_TRUE(isFile(entryString(b.entries, "GFX"))) << entryString(b.entries, "GFX");
        bool found = false;
        entryNumbers(b.entries, "POSITION", 2, &found);
        EXPECT_TRUE(found);
        if (findEntry(b.entries, "DESCRIPTION")) {
            const std::string text = resolveReference(entryString(b.entries, "DESCRIPTION"));
            EXPECT_FALSE(text.empty());
            EXPECT_NE(text, kBeyond);
        }
    }
    EXPECT_EQ(buttons, g.buttons);
}

TEST_P(ContestGuiFiles, ButtonsStayInTheirPlaceAndCoverNothing) {
    const GuiFile& g = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(g.path);
    ASSERT_TRUE(gui);
    for (const auto& w : gui->_listaObiektow) {
        auto b = std::dynamic_pointer_cast<TButton>(w);
        ASSERT_TRUE(b && b->_image) << w->_id;
        const Box box = grown(*b);
        SCOPED_TRACE(w->_id + " " + ::testing::PrintToString(box));
        EXPECT_TRUE(box.inside(g.within)) << "outside " << g.within;
        EXPECT_TRUE(box.inside(kScreen));
        for (const auto& [what, other] : g.clear)
            EXPECT_FALSE(box.meets(other)) << "covers " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(ContestContent, ContestGuiFiles, ::testing::ValuesIn(kGuiFiles),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// ---------------------------------------------------------------------------------------------
// Pictures: every one the screens load, at its size.

namespace {

struct Picture {
    std::string path;
    int w, h, tolerance;
    bool cutout;    // an object drawn over something: clear corners and a soft dark-brown line
    int solidRows;  // rows from the top that are wholly opaque (the scalloped bar's band)
};
constexpr int kAll = 1 << 20;

std::vector<Picture> pictures() {
    std::vector<Picture> out = {
        {"gfx/konkursy/pieknosci/_back.jpg", 800, 600, 0, false, kAll},
        {"gfx/gui/konkurspieknosci/bar.png", 800, 40, 0, false, 28},
        {"gfx/lokacje/podium.jpg", 800, 600, 0, false, kAll},
        {"gfx/gui/trofea/back.jpg", 800, 600, 0, false, kAll},
        {"gfx/gui/trofea/kokarda.png", 140, 180, 10, true, 0},
        {"gfx/gui/trofea/statuetka.png", 140, 180, 10, true, 0},
        {"gfx/gui/trofea/wstega.png", 140, 180, 10, true, 0},
        {"gfx/gui/trofea/exit.png", 52, 52, 8, true, 0},
    };
    for (int n = 1; n <= 10; ++n)
        out.push_back({"gfx/konkursy/pieknosci/" + std::to_string(n) + ".png", 56, 56, 8, true, 0});
    return out;
}

void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.path;
}

}  // namespace

class ContestPictures : public ::testing::TestWithParam<Picture> {};

TEST_P(ContestPictures, ExistAtTheirSize) {
    const Picture& p = GetParam();
    PixmapRef pm = loadPicture(p.path);
    ASSERT_TRUE(pm);
    EXPECT_NEAR(pm->width(), p.w, p.tolerance);
    EXPECT_NEAR(pm->height(), p.h, p.tolerance);
    const int w = pm->width(), h = pm->height();
    if (p.cutout) {
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(alphaOf(pm->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
        int outline = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                outline += outlineBrown(pm->ReadPixel(x, y));
        EXPECT_GT(outline, w * h / 100) << "no soft dark-brown line";
    }
    int seeThrough = 0;
    for (int y = 0; y < std::min(h, p.solidRows); ++y)
        for (int x = 0; x < w; ++x)
            seeThrough += alphaOf(pm->ReadPixel(x, y)) < 255;
    EXPECT_EQ(seeThrough, 0) << "see-through pixels where the picture must be solid";
}

INSTANTIATE_TEST_SUITE_P(ContestContent, ContestPictures, ::testing::ValuesIn(pictures()),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Ten decorations, each its own picture, each a clear object filling a good part of its square.
TEST(BeautyDecorations, TenDifferentSolidObjects) {
    std::vector<PixmapRef> seen;
    for (int n = 1; n <= 10; ++n) {
        const std::string path = "gfx/konkursy/pieknosci/" + std::to_string(n) + ".png";
        SCOPED_TRACE(path);
        PixmapRef pm = loadPicture(path);
        ASSERT_TRUE(pm);
        const int w = pm->width(), h = pm->height();
        int solid = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                solid += alphaOf(pm->ReadPixel(x, y)) > 200;
        EXPECT_GT(solid, w * h / 4) << "too little to click";
        const Box b = opaqueBox(*pm);
        EXPECT_GE(b.x2 - b.x1, w * 2 / 3);
        EXPECT_GE(b.y2 - b.y1, h * 2 / 3);
        for (size_t k = 0; k < seen.size(); ++k)
            EXPECT_FALSE(seen[k]->width() == w && seen[k]->height() == h &&
                         std::equal(pm->pixels(), pm->pixels() + w * h * 4, seen[k]->pixels()))
                << "the same picture as decoration " << k + 1;
        seen.push_back(pm);
    }
}

// The top strip carries white outlined counters and a cyan title, so it stays dark on the
// stage and on the bar; the dog poses over the middle, which stays light and calm.
TEST(BeautyStage, DarkTopStripAndACalmLightMiddle) {
    PixmapRef stage = loadPicture("gfx/konkursy/pieknosci/_back.jpg");
    PixmapRef bar = loadPicture("gfx/gui/konkurspieknosci/bar.png");
    ASSERT_TRUE(stage && bar);
    for (const Box& corner : {rect(0, 0, 200, 36), rect(300, 0, 200, 36), rect(600, 0, 200, 36)}) {
        EXPECT_LT(tone(*stage, corner).mean, 110) << "stage " << corner;
        EXPECT_LT(tone(*bar, corner).mean, 110) << "bar " << corner;
        EXPECT_LT(tone(*stage, corner).spread, 30) << "stage " << corner;
    }
    const Tone middle = tone(*stage, rect(250, 150, 300, 300));
    EXPECT_GT(middle.mean, 170);
    EXPECT_LT(middle.spread, 35);
}

// The three places stand on plain light step tops: the winner's in the middle (paws about
// y 300 to 340), the second at the left and lower, the third at the right and lowest.
TEST(Podium, PlainStepTopsWhereTheDogsStand) {
    PixmapRef podium = loadPicture("gfx/lokacje/podium.jpg");
    ASSERT_TRUE(podium);
    struct Place {
        const char* name;
        Box top;
    };
    for (const Place& p : {Place{"first", rect(320, 305, 160, 30)}, Place{"second", rect(130, 350, 130, 28)},
                           Place{"third", rect(550, 376, 130, 28)}}) {
        const Tone t = tone(*podium, p.top);
        EXPECT_GT(t.mean, 200) << p.name;
        EXPECT_LT(t.spread, 15) << p.name;
    }
    // Where each step top ends, its front begins: the first step's top reaches higher.
    EXPECT_GT(tone(*podium, rect(320, 305, 160, 10)).mean, tone(*podium, rect(130, 305, 130, 10)).mean + 20)
        << "the second step is as high as the first";
}

// ---------------------------------------------------------------------------------------------
// Trophies: the kinds, their pictures and their places on the shelf.

namespace {

struct Kind {
    const char* id;
    const char* gfx;
    Box plaque;  // the name plaque the shelf screen draws under the kind's shelf
};

const std::vector<Kind> kKinds = {
    {"KOKARDA", "gfx/gui/trofea/kokarda.png", rect(310, 230, 200, 50)},
    {"STATUETKA", "gfx/gui/trofea/statuetka.png", rect(110, 480, 200, 50)},
    {"WSTEGA", "gfx/gui/trofea/wstega.png", rect(495, 480, 200, 50)},
};
const float kScales[4] = {0.3f, 0.5f, 0.7f, 1.0f};  // levels 0 to 3
const Box kExitFrame = rect(10, 528, 100, 75);

struct Shelf {
    std::shared_ptr<TCfgFile> cfg = loadCfgFile("data/trofea.dat");
    std::string key(size_t k, const std::string& name) const {
        return "trofea::trof" + std::to_string(k + 1) + "::" + name;
    }
    float x(size_t k, int level) { return cfg->getFloat(key(k, "pos" + std::to_string(level)), 0); }
    float y(size_t k, int level) { return cfg->getFloat(key(k, "pos" + std::to_string(level)), 1); }
};

// Where a picture with a centred handle covers the screen at (x, y) and scale s: its visible
// box and the row its bottom rests on.
struct Placed {
    Box box;
    float bottom;
};

Placed place(const TPixmap& pm, const Box& visible, float x, float y, float s) {
    const float left = x - (pm.width() / 2) * s, top = y - (pm.height() / 2) * s;
    Placed p;
    p.box = {static_cast<int>(std::floor(left + visible.x1 * s)),
             static_cast<int>(std::floor(top + visible.y1 * s)),
             static_cast<int>(std::ceil(left + visible.x2 * s)),
             static_cast<int>(std::ceil(top + visible.y2 * s))};
    p.bottom = top + visible.y2 * s;
    return p;
}

}  // namespace

TEST(Trophies, ThreeKindsWithNamesPicturesAndFourPlaces) {
    Shelf shelf;
    ASSERT_TRUE(shelf.cfg->loaded()) << "data/trofea.dat does not parse";
    EXPECT_EQ(static_cast<int>(shelf.cfg->getFloat("trofea::i")), static_cast<int>(kKinds.size()));
    EXPECT_EQ(shelf.cfg->getGroup({"trofea", "trof4", "id"}), nullptr) << "kinds beyond the count";
    const std::string table = shelf.cfg->getString("trofea::txtFile");
    ASSERT_TRUE(isFile(table)) << table;
    const auto names = loadTxtFile(table);
    std::set<std::string> seen;
    for (size_t k = 0; k < kKinds.size(); ++k) {
        SCOPED_TRACE(kKinds[k].id);
        EXPECT_EQ(shelf.cfg->getString(shelf.key(k, "id")), kKinds[k].id);
        EXPECT_EQ(shelf.cfg->getString(shelf.key(k, "gfx")), kKinds[k].gfx);
        EXPECT_TRUE(isFile(kKinds[k].gfx));
        const std::string name = txtLine(names, static_cast<int>(shelf.cfg->getFloat(shelf.key(k, "name"))));
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, kBeyond);
        EXPECT_TRUE(seen.insert(name).second) << "two kinds named " << name;
        for (int level = 0; level < 4; ++level) {
            const std::string pos = shelf.cfg->getString(shelf.key(k, "pos" + std::to_string(level)), 1);
            EXPECT_FALSE(pos.empty()) << "pos" << level << " needs x and y";
        }
    }
}

// The four sizes of a kind stand side by side on its shelf, smallest to largest from the left,
// their bottoms on one board just above the kind's plaque and the group over the plaque; no
// trophy covers another, a plaque or the way back, and the board under each is wood.
TEST(Trophies, EachKindStandsInARowOnItsShelfAboveItsPlaque) {
    Shelf shelf;
    ASSERT_TRUE(shelf.cfg->loaded());
    PixmapRef back = loadPicture("gfx/gui/trofea/back.jpg");
    ASSERT_TRUE(back);
    std::vector<std::pair<std::string, Box>> taken = {{"the way back", kExitFrame}};
    for (const Kind& kind : kKinds)
        taken.emplace_back(std::string(kind.id) + "'s plaque", kind.plaque);
    const size_t fixed = taken.size();
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const Kind& kind = kKinds[k];
        SCOPED_TRACE(kind.id);
        PixmapRef pm = loadPicture(kind.gfx);
        ASSERT_TRUE(pm);
        const Box visible = opaqueBox(*pm);
        EXPECT_GE(visible.y2, pm->height() - 4) << "the picture stands on its bottom edge";
        std::vector<Placed> row;
        for (int level = 0; level < 4; ++level) {
            const Placed p = place(*pm, visible, shelf.x(k, level), shelf.y(k, level), kScales[level]);
            SCOPED_TRACE("level " + std::to_string(level) + " " + ::testing::PrintToString(p.box));
            EXPECT_TRUE(p.box.inside(kScreen));
            EXPECT_LE(p.bottom, kind.plaque.y1) << "stands over its plaque";
            EXPECT_GE(p.bottom, kind.plaque.y1 - 24) << "floats above its plaque's shelf";
            if (!row.empty()) {
                EXPECT_NEAR(p.bottom, row.front().bottom, 2.0f) << "not on the same board";
                EXPECT_GE(p.box.x1, row.back().box.x2) << "not beside the level before it, to its right";
            }
            for (const auto& [what, other] : taken)
                EXPECT_FALSE(p.box.meets(other)) << "covers " << what;
            const int under = static_cast<int>(p.bottom) + 5;
            for (int x : {(p.box.x1 + p.box.x2) / 2, p.box.x1 + 2, p.box.x2 - 2})
                EXPECT_TRUE(woody(back->ReadPixel(x, under))) << "no board under it at " << x << "," << under;
            row.push_back(p);
        }
        const float middle = (row.front().box.x1 + row.back().box.x2) / 2.0f;
        EXPECT_NEAR(middle, (kind.plaque.x1 + kind.plaque.x2) / 2.0f, 40.0f)
            << "the row is not over its plaque";
        for (size_t i = fixed; i < taken.size(); ++i)
            for (const Placed& p : row)
                EXPECT_FALSE(p.box.meets(taken[i].second)) << "covers " << taken[i].first;
        for (int level = 0; level < 4; ++level)
            taken.emplace_back(std::string(kind.id) + " level " + std::to_string(level), row[level].box);
    }
}

// The names go on the 200-pixel plaques of the shelf (aklatan 18) and under the trophy in the
// 320-pixel hand-over window (aklatan 24), whose first line is the pop-up text 4 (aklatan 18);
// the frames take about 20 pixels a side.
TEST(Trophies, NamesFitThePlaquesAndTheHandOver) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    Shelf shelf;
    ASSERT_TRUE(shelf.cfg->loaded());
    const auto names = loadTxtFile(shelf.cfg->getString("trofea::txtFile"));
    const FontRef plaque = LoadImageFont(kTitle, 18), title = LoadImageFont(kTitle, 24);
    ASSERT_TRUE(plaque && title);
    SetScale(1, 1);
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const std::string name = txtLine(names, static_cast<int>(shelf.cfg->getFloat(shelf.key(k, "name"))));
        SetImageFont(plaque);
        EXPECT_LE(TextWidth(name), 200 - 2 * 14) << name << " on a plaque";
        SetImageFont(title);
        EXPECT_LE(TextWidth(name), 320 - 2 * 20) << name << " in the hand-over window";
    }
    const std::string line = txtLine(loadTxtFile("txt/popUpTxt.txt"), 4);
    EXPECT_FALSE(line.empty());
    SetImageFont(plaque);
    EXPECT_LE(TextWidth(line), 320 - 2 * 20) << line;
}
