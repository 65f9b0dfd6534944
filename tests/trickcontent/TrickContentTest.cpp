// The tricks and the teaching screens as the game folder holds them after the content build:
// the trick catalogue, its chains of clips, icons and names; the command buttons and the
// teaching screen's own buttons; the help and the tip, whose texts must fit the windows the
// screens draw behind them and be drawable in their fonts.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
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
#include "gui/SkinAnimation.h"
#include "gui/TextWidget.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace fs = std::filesystem;

namespace {

const std::string kTable = "txt/uczenie.txt";

// The captions of the six command buttons, polecenie1 to polecenie6, as the help lists them.
const std::vector<std::string> kCommands = {"Uwaga", "Daj", "Nisko", "Lewa", "Prawa", "Do tyłu"};

// Every trick in catalogue order: its chain of clips and the clicks (0-based command
// buttons) that teach it.
struct Trick {
    const char* id;
    const char* chain;
    std::vector<int> clicks;
};
const std::vector<Trick> kTricks = {
    {"dajGlos", "uwaga dajGlos", {0, 1}},
    {"siad", "siad zSiadu", {5, 2}},
    {"podajLewa", "siad podajLewa zSiadu", {3, 1}},
    {"podajPrawa", "siad podajPrawa zSiadu", {4, 1}},
    {"sluzyc", "siad sluzyc zSiadu", {2, 1}},
    {"waruj", "waruj zWaruj", {0, 2}},
    {"dwieLapy", "uwaga dwieLapy", {3, 4, 1}},
    {"chowajSie", "waruj chowajSie zWaruj", {0, 5, 2}},
    {"cofaj", "uwaga cofaj", {2, 0, 5}},
    {"zdechlPies", "waruj zdechlPies zWaruj", {2, 3, 0}},
    {"czolganie", "waruj czolganie zWaruj", {1, 5, 0, 2}},
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The trick catalogue with access to trick n's values.
struct Catalogue {
    std::shared_ptr<TCfgFile> cfg = loadCfgFile("data/sztuczki.dat");
    std::string key(int n, const std::string& k) const {
        return "sztuczki::trick" + std::to_string(n) + "::" + k;
    }
    std::string str(int n, const std::string& k) const { return cfg->getString(key(n, k)); }
    float num(int n, const std::string& k) const { return cfg->getFloat(key(n, k)); }
    bool has(int n) const { return cfg->getGroup({"sztuczki", "trick" + std::to_string(n), "x"}) != nullptr; }
};

const Block* findBlock(const std::vector<Block>& blocks, const std::string& kind, const std::string& id) {
    for (const auto& b : blocks)
        if (b.kind == kind && upper(b.id) == upper(id)) return &b;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The trick catalogue.

TEST(TrickCatalogue, ElevenTricksInOrderWithTheirChainsAndIcons) {
    Catalogue c;
    ASSERT_TRUE(c.cfg->loaded()) << "data/sztuczki.dat does not parse";
    ASSERT_EQ(static_cast<int>(c.cfg->getFloat("sztuczki::ilosc")), static_cast<int>(kTricks.size()));
    // The loader reads exactly `ilosc` tricks: one more would be silently left out.
    EXPECT_FALSE(c.has(static_cast<int>(kTricks.size()) + 1)) << "tricks beyond the count";
    for (int n = 1; n <= static_cast<int>(kTricks.size()); ++n) {
        const Trick& t = kTricks[n - 1];
        SCOPED_TRACE(std::string("trick") + std::to_string(n) + " " + t.id);
        ASSERT_TRUE(c.has(n));
        EXPECT_EQ(c.str(n, "id"), t.id);
        EXPECT_EQ(c.str(n, "anim"), t.chain);
        EXPECT_EQ(c.str(n, "img"), std::string("gfx/gui/uczenie/sztuczki/") + t.id + ".png");
        const float score = c.num(n, "score");
        EXPECT_GT(score, 0);
        EXPECT_LE(score, 40);
        EXPECT_EQ(score, static_cast<int>(score)) << "a whole number of points";
    }
}

TEST(TrickCatalogue, TricksOfMoreClicksAreWorthMore) {
    Catalogue c;
    std::map<size_t, std::pair<float, float>> range;  // clicks -> lowest and highest score
    for (int n = 1; n <= static_cast<int>(kTricks.size()); ++n) {
        const size_t clicks = kTricks[n - 1].clicks.size();
        const float s = c.num(n, "score");
        auto [it, fresh] = range.emplace(clicks, std::make_pair(s, s));
        it->second.first = std::min(it->second.first, s);
        it->second.second = std::max(it->second.second, s);
    }
    for (auto it = range.begin(); std::next(it) != range.end(); ++it)
        EXPECT_LT(it->second.second, std::next(it)->second.first)
            << "the best trick of " << it->first << " clicks outscores one of " << std::next(it)->first;
}

// Every word of a chain is a trick clip of the dogs' animation file, so each model plays it.
TEST(TrickCatalogue, ChainsAreTrickClipsOfTheDogs) {
    auto anims = loadCfgFile("data/animacje.dat");
    ASSERT_TRUE(anims->loaded()) << "data/animacje.dat";
    std::set<std::string> clips;
    const int count = static_cast<int>(anims->getFloat("sztuczki::i"));
    for (int k = 1; k <= count; ++k)
        clips.insert(anims->getString("sztuczki::sztuczka" + std::to_string(k) + "::id"));
    ASSERT_FALSE(clips.empty());
    Catalogue c;
    for (int n = 1; n <= static_cast<int>(kTricks.size()); ++n) {
        const auto chain = words(c.str(n, "anim"));
        EXPECT_GE(chain.size(), 2u) << kTricks[n - 1].id << ": a chain gets into the pose and out of it";
        for (const auto& clip : chain)
            EXPECT_TRUE(clips.count(clip)) << kTricks[n - 1].id << ": no trick clip " << clip;
    }
}

TEST(TrickCatalogue, NamesComeFromTheTeachingTable) {
    Catalogue c;
    const std::string table = c.cfg->getString("sztuczki::txtFile");
    ASSERT_EQ(table, kTable);
    ASSERT_TRUE(isFile(table));
    const auto txt = loadTxtFile(table);
    std::set<std::string> names;
    for (int n = 1; n <= static_cast<int>(kTricks.size()); ++n) {
        const std::string name = txtLine(txt, static_cast<int>(c.num(n, "nazwa")));
        EXPECT_NE(name, kBeyond) << kTricks[n - 1].id;
        EXPECT_FALSE(name.empty()) << kTricks[n - 1].id;
        EXPECT_TRUE(names.insert(name).second) << "two tricks named " << name;
    }
}

TEST(TrickIcons, RoundBadgesOfAbout48PixelsEachItsOwn) {
    Catalogue c;
    std::vector<PixmapRef> seen;
    for (int n = 1; n <= static_cast<int>(kTricks.size()); ++n) {
        const std::string path = c.str(n, "img");
        SCOPED_TRACE(path);
        ASSERT_TRUE(isFile(path));
        PixmapRef pm = LoadPixmap(path);
        ASSERT_TRUE(pm && !pm->empty());
        EXPECT_EQ(pm->width(), pm->height());
        EXPECT_GE(pm->width(), 44);
        EXPECT_LE(pm->width(), 52);
        const int w = pm->width(), h = pm->height();
        auto alpha = [&](int x, int y) { return pm->ReadPixel(x, y) >> 24; };
        // A round badge: clear corners, a solid middle.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(alpha(x, y), 16u) << "corner " << x << "," << y;
        EXPECT_EQ(alpha(w / 2, h / 2), 255u);
        // The pose is drawn in darker brown over the cream badge: a good share of the middle.
        int dark = 0, middle = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x) {
                const std::uint32_t p = pm->ReadPixel(x, y);
                const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                ++middle;
                if ((r * 3 + g * 6 + b) / 10 < 150) ++dark;
            }
        EXPECT_GT(dark, middle / 8) << "no pose on the badge";
        for (size_t k = 0; k < seen.size(); ++k)
            EXPECT_FALSE(seen[k]->width() == w &&
                         std::equal(pm->pixels(), pm->pixels() + w * h * 4, seen[k]->pixels()))
                << "the same picture as trick " << k + 1;
        seen.push_back(pm);
    }
}

// ---------------------------------------------------------------------------------------------
// The teaching table.

TEST(TeachingTexts, EveryLineIsCleanText) {
    ASSERT_TRUE(isFile(kTable));
    const auto txt = loadTxtFile(kTable);
    ASSERT_GE(txt->lines(), 1);
    for (int n = 1; n <= txt->lines(); ++n) {
        const std::string line = txtLine(txt, n);
        SCOPED_TRACE("line " + std::to_string(n) + ": " + line);
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find('\r'), std::string::npos);
        EXPECT_EQ(line.find("  "), std::string::npos);
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
}

// ---------------------------------------------------------------------------------------------
// The GUI definitions: exactly the buttons the screens react to, every picture and text there.

namespace {

struct GuiFile {
    std::string path;
    std::vector<std::string> buttons;  // exactly these BUTTON ids, in this order
};

const std::vector<GuiFile> kGuiFiles = {
    {"data/gui_uczenie.gui",
     {"polecenie1", "polecenie2", "polecenie3", "polecenie4", "polecenie5", "polecenie6"}},
    {"data/gui_uczenie1.gui", {"exit", "help", "kosc"}},
    {"data/gui_helpUczenia.gui", {"exit"}},
    {"data/gui_porada_uczenia.gui", {"exit"}},
};

void PrintTo(const GuiFile& g, std::ostream* os) {
    *os << g.path;
}

}  // namespace

class TeachingGuiFiles : public ::testing::TestWithParam<GuiFile> {};

TEST_P(TeachingGuiFiles, NameTheScreensButtonsAndExistingFiles) {
    const GuiFile& g = GetParam();
    ASSERT_TRUE(isFile(g.path));
    std::vector<std::string> buttons;
    std::set<std::string> ids, fonts;
    for (const Block& b : guiBlocks(g.path)) {
        SCOPED_TRACE(g.path + ": " + b.kind + " " + b.id);
        if (b.kind == "FONT") {
            EXPECT_TRUE(fonts.insert(upper(b.id)).second) << "font defined twice";
            EXPECT_TRUE(isFile(entryString(b.entries, "URL"))) << entryString(b.entries, "URL");
            continue;
        }
        ASSERT_TRUE(b.kind == "BUTTON" || b.kind == "TEXT" || b.kind == "ANIM") << "unexpected kind";
        EXPECT_TRUE(ids.insert(upper(b.id)).second) << "duplicate id";
        if (b.kind == "BUTTON") {
            buttons.push_back(b.id);
            EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        }
        if (b.kind != "TEXT") {
            EXPECT_TRUE(isFile(entryString(b.entries, "GFX"))) << entryString(b.entries, "GFX");
        }
        if (b.kind == "ANIM") {
            EXPECT_NE(upper(entryString(b.entries, "SCHEMAT")).find("[NORMAL"), std::string::npos);
        }
        if (auto font = findEntry(b.entries, "FONT")) {
            EXPECT_TRUE(fonts.count(upper(font->_value))) << font->_value;
        }
        bool found = false;
        const auto pos = entryNumbers(b.entries, "POSITION", 2, &found);
        EXPECT_TRUE(found);
        EXPECT_TRUE(pos[0] >= 0 && pos[0] <= 800 && pos[1] >= 0 && pos[1] <= 600) << pos[0] << " " << pos[1];
        for (const char* key : {"TXT", "DESCRIPTION"}) {
            if (!findEntry(b.entries, key)) continue;
            bool ok = false;
            const std::string text = resolveReference(entryString(b.entries, key), ok);
            EXPECT_TRUE(ok) << key;
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(text, kBeyond) << key;
        }
    }
    EXPECT_EQ(buttons, g.buttons);
}

// Every letter a text widget shows is in its font: a missing glyph would be drawn as nothing.
TEST_P(TeachingGuiFiles, TextsHaveEveryLetterInTheirFonts) {
    const GuiFile& g = GetParam();
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    std::map<std::string, FT_Face> faces;  // font id -> face
    for (const Block& b : guiBlocks(g.path)) {
        if (b.kind == "FONT") {
            FT_Face face;
            ASSERT_EQ(FT_New_Face(library, entryString(b.entries, "URL").c_str(), 0, &face), 0) << b.id;
            faces[upper(b.id)] = face;
            continue;
        }
        if (b.kind != "TEXT") continue;
        ASSERT_TRUE(faces.count(upper(entryString(b.entries, "FONT")))) << b.id;
        bool ok = false;
        const std::string text = resolveReference(entryString(b.entries, "TXT"), ok);
        for (char32_t letter : Utf8Decode(text))
            EXPECT_NE(FT_Get_Char_Index(faces[upper(entryString(b.entries, "FONT"))], letter), 0u)
                << b.id << ": U+" << std::hex << static_cast<unsigned>(letter);
    }
    for (auto& [id, face] : faces)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
}

INSTANTIATE_TEST_SUITE_P(TrickContent, TeachingGuiFiles, ::testing::ValuesIn(kGuiFiles),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// Fonts are registered by id for the whole game and the first one loaded wins, so an id
// must mean one file at one size in every GUI.
TEST(GuiFonts, AnIdMeansOneFontInEveryGui) {
    std::map<std::string, std::pair<std::string, std::string>> fonts;  // id -> file, size
    for (const auto& entry : fs::directory_iterator("data")) {
        if (entry.path().extension() != ".gui") continue;
        for (const Block& b : guiBlocks(entry.path().string())) {
            if (b.kind != "FONT") continue;
            const auto font = std::make_pair(entryString(b.entries, "URL"), entryString(b.entries, "SIZE"));
            auto [it, fresh] = fonts.emplace(upper(b.id), font);
            EXPECT_TRUE(fresh || it->second == font) << entry.path().filename() << ": font " << b.id;
        }
    }
}

// The help lists every trick with its icon, its name from the catalogue and the clicks that teach it.
TEST(TeachingHelp, ListsEveryTrickWithItsIconNameAndClicks) {
    const auto blocks = guiBlocks("data/gui_helpUczenia.gui");
    Catalogue c;
    for (int n = 1; n <= static_cast<int>(kTricks.size()); ++n) {
        const Trick& t = kTricks[n - 1];
        SCOPED_TRACE(t.id);
        const Block* icon = findBlock(blocks, "ANIM", std::string("ikona_") + t.id);
        const Block* name = findBlock(blocks, "TEXT", std::string("nazwa_") + t.id);
        const Block* clicks = findBlock(blocks, "TEXT", std::string("sekwencja_") + t.id);
        ASSERT_TRUE(icon && name && clicks);
        EXPECT_EQ(entryString(icon->entries, "GFX"), c.str(n, "img"));
        EXPECT_EQ(entryString(name->entries, "TXT"),
                  "[" + kTable + "|" + std::to_string(static_cast<int>(c.num(n, "nazwa"))) + "]");
        std::string expected;
        for (int click : t.clicks)
            expected += (expected.empty() ? "" : ", ") + kCommands[click];
        bool ok = false;
        EXPECT_EQ(resolveReference(entryString(clicks->entries, "TXT"), ok), expected);
    }
    // The six command buttons are pictured in the help, in their order.
    for (int k = 1; k <= 6; ++k) {
        const Block* picture = findBlock(blocks, "ANIM", "gest" + std::to_string(k));
        ASSERT_TRUE(picture) << k;
        EXPECT_EQ(entryString(picture->entries, "GFX"),
                  "gfx/gui/uczenie/polecenia/polecenie" + std::to_string(k) + ".png");
    }
}

// ---------------------------------------------------------------------------------------------
// Layout, with the game's own loader and fonts.

namespace {

// What a widget covers: a button as big as it grows, a picture, a paragraph as wrapped.
Box widgetBox(const GuiObjectRef& w, std::string& problem) {
    if (auto b = std::dynamic_pointer_cast<TButton>(w)) return grown(*b);
    if (auto a = std::dynamic_pointer_cast<TSkinAnimation>(w)) {
        if (!a->gfx) problem = "no picture";
        return rect(static_cast<int>(a->dim.x), static_cast<int>(a->dim.y), ImageWidth(a->gfx.get()),
                    ImageHeight(a->gfx.get()));
    }
    if (auto t = std::dynamic_pointer_cast<TText>(w)) {
        SetScale(1, 1);
        if (t->_font) SetImageFont(t->_font);
        int height = 0;
        const int x = static_cast<int>(t->dim.x), y = static_cast<int>(t->dim.y);
        const auto pieces = layoutParagraph(
            t->_txt, x, y, t->dim.w, t->_align, TextHeight() + static_cast<int>(t->_adW),
            [](const std::string& s) { return TextWidth(s); }, height);
        for (const auto& p : pieces)
            if (TextWidth(p.text) > t->dim.w) problem = "the line \"" + p.text + "\" is wider than its box";
        return rect(x, y, t->dim.w, height);
    }
    problem = "unknown widget";
    return {};
}

struct Layout {
    const char* path;
    std::vector<Box> windows;  // the framed windows drawn behind the GUI, the main one first
};

const std::vector<Layout> kWindowLayouts = {
    {"data/gui_helpUczenia.gui", {rect(80, 10, 640, 570), rect(490, 50, 220, 280)}},
    {"data/gui_porada_uczenia.gui", {rect(150, 140, 500, 355)}},
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.path;
}

}  // namespace

class TeachingWindows : public ::testing::TestWithParam<Layout> {};

// Everything sits inside its window clear of the frame, a widget that reaches into a smaller
// window lies wholly inside it, and no two widgets cover each other.
TEST_P(TeachingWindows, EverythingFitsItsWindowWithoutOverlapping) {
    const Layout& l = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    auto previous = setFatalErrorHandler(throwFatalError);
    GuiRef gui;
    ASSERT_NO_THROW(gui = loadGui(l.path));
    setFatalErrorHandler(previous);
    constexpr int kMargin = 12;  // the frame's border
    std::vector<std::pair<std::string, Box>> boxes;
    for (const auto& w : gui->_listaObiektow) {
        std::string problem;
        const Box box = widgetBox(w, problem);
        SCOPED_TRACE(w->_id + " " + ::testing::PrintToString(box));
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_TRUE(box.inside(l.windows[0], kMargin)) << "not inside the window";
        for (size_t k = 1; k < l.windows.size(); ++k)
            if (box.meets(l.windows[k])) {
                EXPECT_TRUE(box.inside(l.windows[k], kMargin)) << "across window " << k;
            }
        for (const auto& [id, other] : boxes)
            EXPECT_FALSE(box.meets(other)) << "covers " << id;
        boxes.emplace_back(w->_id, box);
    }
}

INSTANTIATE_TEST_SUITE_P(TrickContent, TeachingWindows, ::testing::ValuesIn(kWindowLayouts),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// The command buttons along the bottom, the leave and help buttons at the top right, the
// treat at the lower left above the box where its count is drawn; the dog's place stays free.
TEST(TeachingScreen, ButtonsKeepToTheirPlaces) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    auto previous = setFatalErrorHandler(throwFatalError);
    GuiRef commands, own;
    ASSERT_NO_THROW(commands = loadGui("data/gui_uczenie.gui"));
    ASSERT_NO_THROW(own = loadGui("data/gui_uczenie1.gui"));
    setFatalErrorHandler(previous);
    const Box screen = rect(0, 0, 800, 600), dog = rect(300, 250, 150, 250), count = rect(15, 440, 100, 24);
    std::vector<std::pair<std::string, Box>> boxes;
    for (const GuiRef& gui : {commands, own})
        for (const auto& w : gui->_listaObiektow) {
            auto b = std::dynamic_pointer_cast<TButton>(w);
            ASSERT_TRUE(b && b->_image) << w->_id;
            boxes.emplace_back(w->_id, grown(*b));
        }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [id, box] = boxes[i];
        SCOPED_TRACE(id + " " + ::testing::PrintToString(box));
        EXPECT_TRUE(box.inside(screen));
        EXPECT_FALSE(box.meets(dog)) << "over the dog";
        EXPECT_FALSE(box.meets(count)) << "over the treat count";
        for (size_t k = 0; k < i; ++k)
            EXPECT_FALSE(box.meets(boxes[k].second)) << "covers " << boxes[k].first;
        if (id.rfind("polecenie", 0) == 0) {
            EXPECT_GE(box.y1, 470) << "the commands run along the bottom";
            if (i > 0 && boxes[i - 1].first.rfind("polecenie", 0) == 0) {
                EXPECT_GT(box.x1, boxes[i - 1].second.x1) << "the commands go from left to right";
            }
        }
    }
    auto place = [&](const std::string& id) {
        for (const auto& [name, box] : boxes)
            if (name == id) return box;
        ADD_FAILURE() << "no " << id;
        return Box{};
    };
    EXPECT_GE(place("exit").x1, 600);
    EXPECT_LE(place("exit").y2, 80);
    EXPECT_GE(place("help").x1, 600);
    EXPECT_LE(place("help").y2, 80);
    const Box treat = place("kosc");
    EXPECT_TRUE(treat.inside(rect(5, 370, 120, 70))) << treat;
    EXPECT_NEAR((treat.x1 + treat.x2) / 2, 65, 8) << "centred over the count";
}
