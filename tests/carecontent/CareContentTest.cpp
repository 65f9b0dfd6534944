// The care screens' content as the game folder holds it after the content build: the bath,
// brushing, the vet and the beautician. Their GUIs hold the objects the screens look for, in
// places that leave the dog, the texts and the needs panel free; the treatment files give every
// treatment a button, a price and texts that fit where the screens write them; the tub's front
// pieces hide only the dog's legs and line up with their tubs; the pictures are calm where
// buttons and texts go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/Paragraph.h"
#include "gui/SkinAnimation.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace fs = std::filesystem;

namespace {

const std::string kBody = "fonts/bluehigh.ttf";
const std::string kTitle = "fonts/aklatan.ttf";

// Where the screens put things.
const Box kScreen = rect(0, 0, 800, 600);
const Box kTray = rect(0, 100, 100, 400);           // the tool buttons of the bath and brushing
const Box kTrayCaption = rect(11, 105, 78, 36);     // the caption plate at the top of the tray
const Box kBottomStrip = rect(100, 450, 515, 150);  // the exit, left of the needs frame
const Box kNeedsFrame = rect(615, 460, 185, 140);
const Box kInstruction = rect(200, 0, 400, 45);  // the bath's instruction, centred at the top
const Box kBathDog = rect(180, 175, 290, 195);
const Box kBrushDog = rect(260, 180, 334, 310);
const Box kTableDog = rect(510, 215, 190, 241);  // the dog on the vet's and the beautician's table
const Box kVetText = rect(195, 240, 360, 200);
const Box kSalonText = rect(85, 315, 355, 185);
const Box kTreatmentRow = rect(0, 55, 620, 100);  // the treatments' buttons along the top
const Box kMist = rect(465, 250, 300, 300);       // the beautician's perfume mist round (615, 400)
const Box kShower = rect(590, 175, 50, 240);      // the beautician's bath water falling from (615, 200)

// Where a widget draws: a button's cell as big as it grows, an animation's first cell from its corner.
Box drawnBox(const TGuiObject& w) {
    if (auto b = dynamic_cast<const TButton*>(&w)) return grown(*b);
    if (auto a = dynamic_cast<const TSkinAnimation*>(&w); a && a->gfx)
        return rect(static_cast<int>(a->dim.x), static_cast<int>(a->dim.y), ImageWidth(a->gfx.get()),
                    ImageHeight(a->gfx.get()));
    return {};
}

int widthIn(const FontRef& f, const std::string& text) {
    SetImageFont(f);
    SetScale(1, 1);
    return TextWidth(text);
}

int heightOf(const FontRef& f) {
    SetImageFont(f);
    return TextHeight();
}

// The lines a paragraph wraps into and its height, as drawParagraph lays it out.
struct Wrapped {
    int widest = 0, height = 0, lines = 0;
};
Wrapped wrap(const FontRef& f, const std::string& text, int width) {
    SetImageFont(f);
    SetScale(1, 1);
    Wrapped w;
    const auto pieces = layoutParagraph(
        text, 0, 0, width, TAlign::LEFT, TextHeight(), [](const std::string& s) { return TextWidth(s); },
        w.height);
    for (const auto& p : pieces)
        w.widest = std::max(w.widest, TextWidth(p.text));
    w.lines = static_cast<int>(pieces.size());
    return w;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The six GUIs: the objects the screens look for, their pictures and their places.

namespace {

struct Obj {
    std::string id;
    std::string kind;  // "BUTTON" or "ANIM"
    Box within;        // where it stays (a button as big as it grows)
};

struct GuiFile {
    std::string path;
    std::vector<Obj> objects;                        // exactly these, the background first
    std::vector<std::pair<std::string, Box>> clear;  // what no button may cover
    bool described = false;                          // every button names itself when hovered
};

std::vector<Obj> tools(const std::vector<std::string>& ids, const Box& exitWithin) {
    std::vector<Obj> out;
    for (const auto& id : ids)
        out.push_back({id, "BUTTON", kTray});
    out.push_back({"exit", "BUTTON", exitWithin});
    return out;
}

std::vector<Obj> treatments(const std::vector<std::string>& ids, const Box& kupWithin) {
    std::vector<Obj> out = {{"back", "ANIM", kScreen}};
    for (const auto& id : ids)
        out.push_back({id, "BUTTON", kTreatmentRow});
    out.push_back({"kup", "BUTTON", kupWithin});
    out.push_back({"wyjscie", "BUTTON", kScreen});
    return out;
}

const std::vector<std::string> kVetIds = {"BADANIE",    "SZCZEPIENIE",   "choroba_siersci", "zatrucie",
                                          "uraz_lapki", "przeziebienie", "choroba_zakazna"};
const std::vector<std::string> kSalonIds = {"PERFUMOWANIE", "KAPIEL", "SZCZOTKOWANIE", "SERWIS", "MASAZ"};

std::vector<GuiFile> guiFiles() {
    return {
        {"data/gui_kapiel.gui",
         tools({"woda", "mydlo1", "mydlo2", "mydlo3", "perfumy"}, kBottomStrip),
         {{"the dog", kBathDog},
          {"the instruction", kInstruction},
          {"the needs", kNeedsFrame},
          {"the tray's caption", kTrayCaption}},
         true},
        {"data/gui_kapielPom.gui", {{"wanna0", "ANIM", kScreen}, {"wanna1", "ANIM", kScreen}}, {}},
        {"data/gui_szczotkowanie.gui",
         tools({"szczotka1", "szczotka2", "szczotka3", "szczotka4", "szczotka5", "szczotka6"}, kBottomStrip),
         {{"the dog", kBrushDog}, {"the needs", kNeedsFrame}, {"the tray's caption", kTrayCaption}},
         true},
        {"data/gui_szczotkowaniePom.gui", {{"tabliczka", "ANIM", rect(0, 95, 100, 50)}}, {}},
        {"data/gui_weterynarz.gui",
         treatments(kVetIds, rect(195, 440, 360, 100)),
         {{"the dog", kTableDog}, {"the treatment's text", kVetText}}},
        {"data/gui_kosmetyczka.gui",
         treatments(kSalonIds, rect(85, 500, 355, 100)),
         {{"the dog", kTableDog},
          {"the treatment's text", kSalonText},
          {"the mist", kMist},
          {"the water", kShower}}},
    };
}

void PrintTo(const GuiFile& g, std::ostream* os) {
    *os << g.path;
}

}  // namespace

class CareGuiFiles : public ::testing::TestWithParam<GuiFile> {};

TEST_P(CareGuiFiles, HoldTheObjectsTheScreensLookFor) {
    const GuiFile& g = GetParam();
    ASSERT_TRUE(isFile(g.path));
    const auto blocks = guiBlocks(g.path);
    ASSERT_EQ(blocks.size(), g.objects.size());
    std::set<std::string> want, have;
    for (const Obj& o : g.objects)
        want.insert(upper(o.id));
    for (const Block& b : blocks) {
        SCOPED_TRACE(g.path + ": " + b.kind + " " + b.id);
        EXPECT_TRUE(have.insert(upper(b.id)).second) << "named twice";
        const auto it = std::find_if(g.objects.begin(), g.objects.end(),
                                     [&](const Obj& o) { return upper(o.id) == upper(b.id); });
        ASSERT_NE(it, g.objects.end()) << "not looked for by the screen";
        EXPECT_EQ(b.kind, it->kind);
        EXPECT_TRUE(isFile(entryString(b.entries, "GFX"))) << entryString(b.entries, "GFX");
        if (b.kind == "BUTTON") {
            EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
            const bool described = findEntry(b.entries, "DESCRIPTION") != nullptr;
            EXPECT_TRUE(described || !g.described) << "says nothing when hovered";
            if (described) {
                const std::string text = resolveReference(entryString(b.entries, "DESCRIPTION"));
                EXPECT_FALSE(text.empty());
                EXPECT_NE(text, kBeyond);
            }
        }
    }
    EXPECT_EQ(have, want);
    // A painted background is drawn first, under everything else.
    if (g.objects.front().id == "back") {
        EXPECT_EQ(upper(blocks.front().id), "BACK");
    }
}

TEST_P(CareGuiFiles, KeepTheirPlacesAndCoverNothing) {
    const GuiFile& g = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(g.path);
    ASSERT_TRUE(gui);
    std::vector<std::pair<std::string, Box>> buttons;
    for (const auto& w : gui->_listaObiektow) {
        auto b = std::dynamic_pointer_cast<TButton>(w);
        auto a = std::dynamic_pointer_cast<TSkinAnimation>(w);
        ASSERT_TRUE((b && b->_image) || (a && a->gfx)) << w->_id << ": its picture did not load";
        const Box box = drawnBox(*w);
        SCOPED_TRACE(w->_id + " " + ::testing::PrintToString(box));
        const auto it = std::find_if(g.objects.begin(), g.objects.end(),
                                     [&](const Obj& o) { return upper(o.id) == upper(w->_id); });
        ASSERT_NE(it, g.objects.end());
        EXPECT_TRUE(box.inside(it->within)) << "outside " << it->within;
        EXPECT_TRUE(box.inside(kScreen));
        if (!b) continue;
        for (const auto& [what, other] : g.clear)
            EXPECT_FALSE(box.meets(other)) << "covers " << what;
        for (const auto& [id, other] : buttons)
            EXPECT_FALSE(box.meets(other)) << "meets " << id;
        buttons.emplace_back(w->_id, box);
    }
}

INSTANTIATE_TEST_SUITE_P(CareContent, CareGuiFiles, ::testing::ValuesIn(guiFiles()),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// ---------------------------------------------------------------------------------------------
// The tubs: the front piece of each is drawn over the dog, so its legs stand in the water.

namespace {

struct Tub {
    std::string anim, piece, background, otherBackground;
};
const std::vector<Tub> kTubs = {
    {"wanna0", "gfx/gui/kapiel/wanna0_przod.png", "gfx/gui/kapiel/main.jpg", "gfx/gui/kapiel/main1.jpg"},
    {"wanna1", "gfx/gui/kapiel/wanna1_przod.png", "gfx/gui/kapiel/main1.jpg", "gfx/gui/kapiel/main.jpg"},
};

// How far, on average over a channel, the piece's solid pixels are from the picture under them.
double mismatch(const TPixmap& piece, const TPixmap& under, int ox, int oy) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x) {
            const std::uint32_t p = piece.ReadPixel(x, y);
            if (alphaOf(p) < 255) continue;
            const std::uint32_t q = under.ReadPixel(x + ox, y + oy);
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
            n += 3;
        }
    return n ? sum / n : 1e9;
}

}  // namespace

TEST(BathTubs, FrontPiecesHideTheLegsAndLineUpWithTheirTubs) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef pom = loadGuiOrFail("data/gui_kapielPom.gui");
    ASSERT_TRUE(pom);
    for (const Tub& tub : kTubs) {
        SCOPED_TRACE(tub.anim);
        auto a = std::dynamic_pointer_cast<TSkinAnimation>(pom->getItem(tub.anim));
        ASSERT_TRUE(a);
        const int ox = static_cast<int>(a->dim.x), oy = static_cast<int>(a->dim.y);
        PixmapRef piece = loadPicture(tub.piece), under = loadPicture(tub.background),
                  other = loadPicture(tub.otherBackground);
        ASSERT_TRUE(piece && under && other);
        ASSERT_TRUE(rect(ox, oy, piece->width(), piece->height()).inside(kScreen));
        const auto alphaAt = [&](int sx, int sy) -> std::uint32_t {
            const int x = sx - ox, y = sy - oy;
            if (x < 0 || y < 0 || x >= piece->width() || y >= piece->height()) return 0;
            return alphaOf(piece->ReadPixel(x, y));
        };
        // The dog's head and body stay in view, the legs of a big dog sink behind the rim.
        int covered = 0;
        for (int sy = kBathDog.y1; sy < 330; ++sy)
            for (int sx = 200; sx < 450; ++sx)
                covered += alphaAt(sx, sy) > 8;
        EXPECT_EQ(covered, 0) << "the front piece covers the dog's body";
        // From the rim (and the lather on it) the piece is solid down to the floor.
        for (int sx = 200; sx <= 450; sx += 10) {
            int top = 430;
            while (top > oy && alphaAt(sx, top - 1) >= 250)
                --top;
            EXPECT_GE(top, 334) << "the rim at x " << sx << " hides too much of the dog";
            EXPECT_LE(top, 362) << "the rim at x " << sx << " is too low or has holes";
        }
        const double own = mismatch(*piece, *under, ox, oy), wrong = mismatch(*piece, *other, ox, oy);
        EXPECT_LT(own, 3.0) << "the piece does not match its own tub";
        EXPECT_GT(wrong, 3 * own + 10) << "the two tubs look alike";
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures: sizes, cut-out tools, and calm places under buttons and texts.

namespace {

struct Picture {
    std::string path;
    int w, h, tolerance;
    bool cutout;  // drawn over the scene: clear corners
};

std::vector<Picture> pictures() {
    std::vector<Picture> out = {
        {"gfx/gui/kapiel/main.jpg", 800, 600, 0, false},
        {"gfx/gui/kapiel/main1.jpg", 800, 600, 0, false},
        {"gfx/lokacje/dywanik.jpg", 800, 600, 0, false},
        {"gfx/gui/weterynarz/gabinet.jpg", 800, 600, 0, false},
        {"gfx/gui/kosmetyczka/salon.jpg", 800, 600, 0, false},
        {"gfx/gui/main/potrzeby_small.png", 185, 140, 6, false},
        {"gfx/gui/kapiel/prysznic.png", 90, 90, 12, true},
        {"gfx/gui/kapiel/wsk-mydla.png", 12, 12, 3, true},
        {"gfx/kursory/kursor_perfum.png", 48, 64, 8, true},
    };
    for (const char* tool : {"woda", "mydlo1", "mydlo2", "mydlo3", "perfumy"})
        out.push_back({std::string("gfx/gui/kapiel/") + tool + ".png", 60, 60, 6, true});
    for (int n = 1; n <= 6; ++n)
        out.push_back({"gfx/gui/szczotkowanie/szczotka" + std::to_string(n) + ".png", 52, 52, 6, true});
    return out;
}

void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.path;
}

}  // namespace

class CarePictures : public ::testing::TestWithParam<Picture> {};

TEST_P(CarePictures, ExistAtTheirSize) {
    const Picture& p = GetParam();
    PixmapRef pm = loadPicture(p.path);
    ASSERT_TRUE(pm);
    EXPECT_NEAR(pm->width(), p.w, p.tolerance);
    EXPECT_NEAR(pm->height(), p.h, p.tolerance);
    if (!p.cutout) return;
    const int w = pm->width(), h = pm->height();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(alphaOf(pm->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
    int solid = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            solid += alphaOf(pm->ReadPixel(x, y)) > 200;
    EXPECT_GT(solid, w * h / 6) << "too little to see";
}

INSTANTIATE_TEST_SUITE_P(CareContent, CarePictures, ::testing::ValuesIn(pictures()), [](const auto& info) {
    std::string name = info.param.path;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Texts and buttons go over these places of the backgrounds: each is light and nearly flat, so
// black text reads on it and buttons stand out.
TEST(CareBackgrounds, CalmWhereButtonsAndTextsGo) {
    struct Calm {
        const char* picture;
        Box box;
        const char* what;
    };
    const Box trayPaper = rect(14, 145, 72, 345);
    for (const Calm& c :
         {Calm{"gfx/gui/kapiel/main.jpg", trayPaper, "the tools' tray"},
          Calm{"gfx/gui/kapiel/main1.jpg", trayPaper, "the tools' tray"},
          Calm{"gfx/gui/kapiel/main.jpg", kInstruction, "the instruction"},
          Calm{"gfx/gui/kapiel/main1.jpg", kInstruction, "the instruction"},
          Calm{"gfx/lokacje/dywanik.jpg", trayPaper, "the brushes' tray"},
          Calm{"gfx/gui/weterynarz/gabinet.jpg", rect(200, 245, 350, 140), "the treatment's text"},
          Calm{"gfx/gui/kosmetyczka/salon.jpg", rect(90, 320, 330, 170), "the treatment's text"}}) {
        SCOPED_TRACE(std::string(c.picture) + ": " + c.what);
        PixmapRef pm = loadPicture(c.picture);
        ASSERT_TRUE(pm);
        double sum = 0, squares = 0;
        int n = 0;
        for (int y = c.box.y1; y < c.box.y2; ++y)
            for (int x = c.box.x1; x < c.box.x2; ++x) {
                const int l = luminance(pm->ReadPixel(x, y));
                sum += l, squares += double(l) * l, ++n;
            }
        const double mean = sum / n, spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
        EXPECT_GT(mean, 200);
        EXPECT_LT(spread, 10);
    }
}

// ---------------------------------------------------------------------------------------------
// Treatments: the vet's and the beautician's.

namespace {

struct Treatments {
    std::string file, root, entry, gui;
    int count;
    Box title;        // the picked treatment's title: its corner and the box width it is drawn in
    Box description;  // its description: corner, width, and how far down it may run
};

const Treatments kVet = {"data/weterynarz.dat",   "weterynarz",           "lek", "data/gui_weterynarz.gui", 7,
                         rect(250, 255, 300, 30), rect(210, 300, 310, 78)};
const Treatments kSalon = {
    "data/kosmetyczka.dat",  "kosmetyczka",         "zab", "data/gui_kosmetyczka.gui", 5,
    rect(134, 327, 300, 30), rect(94, 362, 280, 88)};

struct Treatment {
    std::string id, title, description;
    int price = 0;
    std::vector<float> needs;  // the beautician's amounts for needs 0 to 7
};

std::vector<Treatment> readTreatments(const Treatments& t) {
    auto cfg = loadCfgFile(t.file);
    EXPECT_TRUE(cfg->loaded()) << t.file << " does not parse";
    if (!cfg->loaded()) return {};
    const std::string table = cfg->getString(t.root + "::txtFile");
    EXPECT_TRUE(isFile(table)) << table;
    const auto txt = loadTxtFile(table);
    const int n = static_cast<int>(cfg->getFloat(t.root + "::i"));
    EXPECT_EQ(n, t.count);
    std::vector<Treatment> out;
    for (int i = 1; i <= n; ++i) {
        const std::string key = t.root + "::" + t.entry + std::to_string(i) + "::";
        Treatment tr;
        tr.id = cfg->getString(key + "id");
        tr.price = static_cast<int>(cfg->getFloat(key + "cena"));
        tr.title = txtLine(txt, static_cast<int>(cfg->getFloat(key + "tytul")));
        tr.description = txtLine(txt, static_cast<int>(cfg->getFloat(key + "opis")));
        if (t.entry == "zab")
            for (int p = 1; p <= 8; ++p) {
                const auto group =
                    cfg->getGroup({t.root, t.entry + std::to_string(i), "p" + std::to_string(p)});
                EXPECT_TRUE(group && group->getEntry("p" + std::to_string(p))) << tr.id << " p" << p;
                tr.needs.push_back(cfg->getFloat(key + "p" + std::to_string(p)));
            }
        out.push_back(tr);
    }
    EXPECT_EQ(cfg->getGroup({t.root, t.entry + std::to_string(n + 1), "id"}), nullptr)
        << "entries beyond the count";
    return out;
}

void PrintTo(const Treatments& t, std::ostream* os) {
    *os << t.file;
}

}  // namespace

class CareTreatments : public ::testing::TestWithParam<Treatments> {};

TEST_P(CareTreatments, EachHasItsButtonPriceAndTexts) {
    const Treatments& t = GetParam();
    std::set<std::string> buttons;
    for (const Block& b : guiBlocks(t.gui))
        if (b.kind == "BUTTON") buttons.insert(upper(b.id));
    std::set<std::string> ids, titles;
    for (const Treatment& tr : readTreatments(t)) {
        SCOPED_TRACE(tr.id);
        EXPECT_TRUE(ids.insert(upper(tr.id)).second) << "sold twice";
        EXPECT_TRUE(buttons.count(upper(tr.id))) << "no button in " << t.gui;
        EXPECT_GT(tr.price, 0);
        for (const std::string& text : {tr.title, tr.description}) {
            EXPECT_FALSE(text.empty());
            EXPECT_NE(text, kBeyond);
        }
        EXPECT_TRUE(titles.insert(tr.title).second) << "two treatments called " << tr.title;
    }
}

// The picked treatment's title in aklatan (the beautician's drops to 18 when wider than 210 at
// 20), its description wrapped in bluehigh above the price, and the hovered title in its box at
// the button's position less (50, 12), 20 wider and 6 taller than the text, on the screen.
TEST_P(CareTreatments, TextsFitWhereTheScreenWritesThem) {
    const Treatments& t = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(t.gui);
    ASSERT_TRUE(gui);
    const FontRef title20 = font(kTitle, 20), title18 = font(kTitle, 18);
    ASSERT_TRUE(title20 && title18);
    const int titleWidth = t.title.x2 - t.title.x1, descWidth = t.description.x2 - t.description.x1;
    for (const Treatment& tr : readTreatments(t)) {
        SCOPED_TRACE(tr.id + ": " + tr.title);
        const int wide = widthIn(title20, tr.title);
        const bool smaller = t.entry == "zab" && wide > 210;
        EXPECT_LE(smaller ? widthIn(title18, tr.title) : wide, titleWidth);
        for (int size : {12, 14}) {
            const Wrapped w = wrap(font(kBody, size), tr.description, descWidth);
            EXPECT_LE(w.widest, descWidth) << "bluehigh " << size;
            EXPECT_LE(w.height, t.description.y2 - t.description.y1)
                << "bluehigh " << size << " runs into the price";
            EXPECT_GE(w.lines, 2) << "says too little";
        }
        auto button = gui->getItem(tr.id);
        ASSERT_TRUE(button);
        for (const FontRef& f : {title20, title18}) {
            const Box hover = rect(static_cast<int>(button->dim.x) - 50, static_cast<int>(button->dim.y) - 12,
                                   widthIn(f, tr.title) + 20, heightOf(f) + 6);
            EXPECT_TRUE(hover.inside(kScreen)) << "hovered title " << hover;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CareContent, CareTreatments, ::testing::Values(kVet, kSalon),
                         [](const auto& info) { return fs::path(info.param.file).stem().string(); });

// The vet cures every disease the dog can catch and sells the check-up and the vaccination; a
// check-up is the cheapest visit and every cure costs more than the visits that prevent it.
TEST(VetTreatments, CureEveryDiseaseAndPriceCuresAboveCare) {
    auto diseases = loadCfgFile("data/choroby.dat");
    ASSERT_TRUE(diseases->loaded());
    std::set<std::string> want = {"BADANIE", "SZCZEPIENIE"};
    const int n = static_cast<int>(diseases->getFloat("choroby::ilosc"));
    ASSERT_EQ(n, 5);
    for (int i = 1; i <= n; ++i)
        want.insert(upper(diseases->getString("choroby::choroba" + std::to_string(i) + "::id")));
    std::map<std::string, int> price;
    for (const Treatment& tr : readTreatments(kVet))
        price[upper(tr.id)] = tr.price;
    std::set<std::string> have;
    for (const auto& [id, cost] : price)
        have.insert(id);
    EXPECT_EQ(have, want);
    const int checkUp = price["BADANIE"], vaccination = price["SZCZEPIENIE"];
    for (const auto& [id, cost] : price) {
        EXPECT_GE(cost, checkUp) << id;
        if (id != "BADANIE" && id != "SZCZEPIENIE") {
            EXPECT_GT(cost, std::max(checkUp, vaccination)) << id;
        }
    }
}

// Each grooming treatment raises the need it is named for (5 coat, 6 cleanliness, 7 fragrance)
// the most of its amounts, the full service raises all three, no amount leaves the 0 to 100
// scale, and the full service costs less than its three parts bought one by one.
TEST(SalonTreatments, RaiseTheNeedsTheyAreNamedFor) {
    std::map<std::string, Treatment> byId;
    for (const Treatment& tr : readTreatments(kSalon))
        byId[upper(tr.id)] = tr;
    ASSERT_EQ(byId.size(), 5u);
    for (const auto& [id, tr] : byId) {
        ASSERT_EQ(tr.needs.size(), 8u) << id;
        for (float v : tr.needs)
            EXPECT_TRUE(v >= -100 && v <= 100) << id << " " << v;
    }
    const std::map<std::string, std::vector<int>> named = {
        {"SZCZOTKOWANIE", {5}}, {"KAPIEL", {6}}, {"PERFUMOWANIE", {7}}, {"SERWIS", {5, 6, 7}}};
    for (const auto& [id, needs] : named) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(byId.count(id));
        const auto& amounts = byId[id].needs;
        const float most = *std::max_element(amounts.begin(), amounts.end());
        for (int need : needs) {
            EXPECT_GE(amounts[need], 50) << "need " << need;
            if (needs.size() == 1) {
                EXPECT_EQ(amounts[need], most) << "need " << need << " is not raised the most";
            }
        }
    }
    const int parts = byId["PERFUMOWANIE"].price + byId["KAPIEL"].price + byId["SZCZOTKOWANIE"].price;
    EXPECT_LT(byId["SERWIS"].price, parts);
    for (const char* part : {"PERFUMOWANIE", "KAPIEL", "SZCZOTKOWANIE"})
        EXPECT_GT(byId["SERWIS"].price, byId[part].price) << part;
}

// ---------------------------------------------------------------------------------------------
// Text tables.

namespace {

struct Table {
    std::string path;
    int lines;                 // every line 1..lines is read by its screen
    std::vector<int> popUps;   // shown in the message window
    std::vector<int> oneLine;  // drawn as a single line across the screen
    int caption;               // the tray's caption, 0 for none
};

const std::vector<Table> kTables = {
    {"txt/kapiel.txt", 19, {1, 2, 5, 6}, {3, 4, 7, 8, 9, 10, 11, 12}, 13},
    {"txt/szczotkowanie.txt", 13, {1, 2, 5}, {3, 4}, 6},
    {"txt/weterynarz.txt", 19, {18, 19}, {15}, 0},
    {"txt/kosmetyczka.txt", 14, {12}, {13}, 0},
};

void PrintTo(const Table& t, std::ostream* os) {
    *os << t.path;
}

}  // namespace

class CareTexts : public ::testing::TestWithParam<Table> {};

TEST_P(CareTexts, EveryLineIsCleanTextInBothFonts) {
    const Table& t = GetParam();
    ASSERT_TRUE(isFile(t.path));
    const auto txt = loadTxtFile(t.path);
    EXPECT_EQ(txt->lines(), t.lines);
    const bool graphics = openGraphics();
    const FontRef body = graphics ? font(kBody, 14) : nullptr, title = graphics ? font(kTitle, 14) : nullptr;
    for (int n = 1; n <= t.lines; ++n) {
        const std::string line = txtLine(txt, n);
        SCOPED_TRACE(t.path + ":" + std::to_string(n) + " " + line);
        ASSERT_NE(line, kBeyond);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line, Trim(line));
        EXPECT_EQ(line.find("  "), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        if (!graphics) continue;
        for (char32_t letter : Utf8Decode(line))
            for (const FontRef& f : {body, title})
                EXPECT_TRUE(FontHasGlyph(f, letter)) << "U+" << std::hex << static_cast<unsigned>(letter);
    }
}

// Messages fit the message window (aklatan 14 wrapped in 380 pixels, the window at y 200 being
// 100 pixels taller than the text); single lines fit across the screen
// in aklatan 24; the tray's caption goes on its plate in two lines of aklatan 14.
TEST_P(CareTexts, FitWhereTheScreensShowThem) {
    const Table& t = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    const auto txt = loadTxtFile(t.path);
    const FontRef message = font(kTitle, 14), line = font(kTitle, 24);
    ASSERT_TRUE(message && line);
    for (int n : t.popUps) {
        const Wrapped w = wrap(message, txtLine(txt, n), 380);
        EXPECT_LE(w.widest, 380) << n;
        EXPECT_LE(200 + w.height + 100, 600) << n << ": the window runs off the screen";
    }
    for (int n : t.oneLine)
        EXPECT_LE(widthIn(line, txtLine(txt, n)), 780) << n;
    if (t.caption) {
        const std::string caption = txtLine(txt, t.caption);
        const Wrapped w = wrap(message, caption, kTrayCaption.x2 - kTrayCaption.x1 - 4);
        EXPECT_LE(w.lines, 2) << caption;
        EXPECT_LE(w.widest, kTrayCaption.x2 - kTrayCaption.x1 - 4) << caption;
        EXPECT_LE(w.height, kTrayCaption.y2 - kTrayCaption.y1) << caption;
    }
}

INSTANTIATE_TEST_SUITE_P(CareContent, CareTexts, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// The tools and brushes are called what the shop calls them: each button's description is the
// name of the item it uses.
TEST(ToolNames, AreTheShopsNamesOfTheItemsTheyUse) {
    auto items = loadCfgFile("data/kosmetyki.dat");
    ASSERT_TRUE(items->loaded());
    const auto names = loadTxtFile(items->getString("kosmetyki::txtFile"));
    std::map<std::string, std::string> nameOf;
    const int n = static_cast<int>(items->getFloat("kosmetyki::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string key = "kosmetyki::kosm" + std::to_string(i) + "::";
        nameOf[upper(items->getString(key + "id"))] =
            txtLine(names, static_cast<int>(items->getFloat(key + "nazwa")));
    }
    std::map<std::string, std::string> uses = {{"MYDLO1", "ZWYKLEMYDLO"},
                                               {"MYDLO2", "MYDLOZAPACHOWE"},
                                               {"MYDLO3", "MYDLOLUKSUSOWE"},
                                               {"PERFUMY", "PSIEPERFUMY"}};
    for (int k = 1; k <= 6; ++k)
        uses["SZCZOTKA" + std::to_string(k)] = "SZCZOTKA" + std::to_string(k);
    int checked = 0;
    for (const std::string gui : {"data/gui_kapiel.gui", "data/gui_szczotkowanie.gui"})
        for (const Block& b : guiBlocks(gui)) {
            const auto it = uses.find(upper(b.id));
            if (it == uses.end()) continue;
            SCOPED_TRACE(gui + ": " + b.id);
            ASSERT_TRUE(nameOf.count(it->second)) << "no item " << it->second;
            EXPECT_EQ(resolveReference(entryString(b.entries, "DESCRIPTION")), nameOf[it->second]);
            ++checked;
        }
    EXPECT_EQ(checked, static_cast<int>(uses.size()));
}
