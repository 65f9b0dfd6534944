// The agility training track in the garden and its obstacle shop, as the game folder holds them
// after the content build: the two ground tiles, the place marker and its numbered stake, the
// buttons and pictures of the track and of the shop, and the texts of both screens.
//
// The track (800 x 600) scrolls sideways over copies of two tiles laid side by side: the upper
// one from y 0, the lower one from y 272. Trees stand on the upper one's bottom at y 271 and
// clouds drift at y 10 to 140. The dog runs in place at x 335 to 490 with its feet at y 388,
// obstacles stand at y 410, a place's marker is centred on the lane's middle line at y 405 and
// its stake stands by its foot at y 382. The buttons sit in a row at y 470 to 560.
// The shop's board is drawn from (50, 25) over the track; the screen writes the title at y 40
// and, in the detail panel at x 510 to 700, the obstacle's name at y 105, its tile centred at
// (600, 235), the captions at y 330 and 440, the description from (520, 360) and the price at
// y 460.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/Gui.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace {

const std::string kGround = "data/elementyTla.dat";
const std::string kTrackGui = "data/gui_tor.gui";
const std::string kShopGui = "data/gui_kupnoAgility.gui";
const std::string kContestGui = "data/gui_agility.gui";
const std::string kCatalogue = "data/agilityObjects.dat";
const std::string kTrackTable = "txt/tor.txt";
const std::string kShopTable = "txt/kupnoAgility.txt";
const std::string kMarker = "gfx/tor/miejsce.png";
const std::string kStake = "gfx/tor/palik.png";
const std::string kShopBack = "gfx/gui/kupnoAgility/back.png";
const std::string kBody = "fonts/bluehigh.ttf";
const std::string kTitle = "fonts/aklatan.ttf";

const Box kScreen = rect(0, 0, 800, 600);
const Box kDog = rect(335, 300, 155, 90);
constexpr int kEdgeTop = 272, kTreeY = 271, kRunLine = 388, kObstacleY = 410;
constexpr int kLaneMiddle = 405, kStakeFoot = 382;
const Box kLane = rect(0, 380, 800, 50);
const Box kButtonStrip = rect(0, 470, 800, 90);

// The shop: its board, the tiles' area, the band of its buttons and what the screen writes.
const Box kBoard = rect(50, 25, 700, 520);
const Box kTilesArea = rect(70, 75, 420, 395);
const Box kShopButtonBand = rect(50, 465, 700, 80);
const Box kPanel = rect(510, 80, 190, 410);  // from above the name to below the price
constexpr int kShopTitleY = 40;
const std::vector<int> kShopTitleSizes = {24, 30};
constexpr int kDescriptionX = 520, kDescriptionY = 360, kDescriptionW = 170, kDescriptionLines = 5;
constexpr int kPriceCaptionY = 440;

// A badge's face with its line, from its centre.
constexpr double kBadgeRadius = 29;

// ---------------------------------------------------------------------------------------------
// Pixels.

bool sky(std::uint32_t p) {
    return blue(p) > red(p) + 10 && blue(p) >= green(p) && luminance(p) > 140;
}
bool grass(std::uint32_t p) {
    return green(p) > red(p) + 12 && green(p) > blue(p) + 12;
}
// The lane's wood chips: warm browns, red over green over blue, neither grey nor green.
bool chips(std::uint32_t p) {
    return red(p) > green(p) + 12 && green(p) > blue(p) + 8 && red(p) - blue(p) > 45 && luminance(p) > 90 &&
           luminance(p) < 235;
}

double spread(const TPixmap& pm, const Box& box, double* mean = nullptr) {
    const Tone t = tone(pm, box);
    if (mean) *mean = t.mean;
    return t.spread;
}

int countIf(const TPixmap& pm, const Box& box, const std::function<bool(std::uint32_t)>& want) {
    int n = 0;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x)
            n += want(pm.ReadPixel(x, y));
    return n;
}

// The box of the pixels at least `alpha` opaque; empty when none is.
Box solidBox(const TPixmap& pm, std::uint32_t alpha) {
    Box b{100000, 100000, -100000, -100000};
    for (int y = 0; y < pm.height(); ++y)
        for (int x = 0; x < pm.width(); ++x)
            if (alphaOf(pm.ReadPixel(x, y)) >= alpha)
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x + 1), std::max(b.y2, y + 1)};
    if (b.x1 > b.x2) return {};
    return b;
}

void expectClearCorners(const TPixmap& pm) {
    const int w = pm.width(), h = pm.height();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(alphaOf(pm.ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
}

// How far two columns (or rows) differ: the mean of each pixel pair's largest channel difference,
// and how many pairs jump by more than a shade.
struct Step {
    double mean = 0;
    int jumps = 0;
};
Step step(const std::function<std::uint32_t(int)>& a, const std::function<std::uint32_t(int)>& b, int n) {
    Step s;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = a(i), q = b(i);
        const int d =
            std::max({std::abs(red(p) - red(q)), std::abs(green(p) - green(q)), std::abs(blue(p) - blue(q))});
        s.mean += d;
        s.jumps += d > 24;
    }
    s.mean /= n;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Definition files.

// The obstacles the catalogue sells: their ids and the lines of their names and descriptions.
struct Obstacle {
    std::string id;
    int name = 0, opis = 0;
};
std::vector<Obstacle> catalogue(std::string* table = nullptr) {
    auto cfg = loadCfgFile(kCatalogue);
    std::vector<Obstacle> out;
    if (!cfg || !cfg->loaded()) {
        ADD_FAILURE() << kCatalogue << " does not parse";
        return out;
    }
    if (table) *table = cfg->getString("agility::txtFile");
    const auto n = cfgValues(cfg, "agility::ilosc");
    EXPECT_EQ(n.size(), 1u) << "agility::ilosc";
    for (int i = 1; !n.empty() && i <= std::atoi(n[0].c_str()); ++i) {
        const std::string p = "agility::ag" + std::to_string(i) + "::";
        out.push_back({cfg->getString(p + "id"), std::atoi(cfg->getString(p + "name").c_str()),
                       std::atoi(cfg->getString(p + "opis").c_str())});
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The ground: two tiles, the upper one over the lower one, repeated side by side.

namespace {

struct Tile {
    int id;
    std::string img;
    int w, h;
};
// The upper tile from y 0 to 272, the lower one from there to the bottom of the screen.
const std::vector<Tile> kTiles = {
    {7, "gfx/tor/teren.png", 400, kEdgeTop},
    {3, "gfx/tor/brzeg.png", 400, 600 - kEdgeTop},
};

// The elements the file lists, by id: the picture and its handle.
struct Element {
    std::string img;
    int hx = 0, hy = 0;
};
std::map<int, Element> groundElements() {
    auto cfg = loadCfgFile(kGround);
    std::map<int, Element> out;
    if (!cfg || !cfg->loaded()) {
        ADD_FAILURE() << kGround << " does not parse";
        return out;
    }
    const auto count = cfgValues(cfg, "elementy::i");
    EXPECT_EQ(count.size(), 1u) << "elementy::i";
    const int n = count.empty() ? 0 : std::atoi(count[0].c_str());
    for (int i = 1; i <= n; ++i) {
        const std::string p = "elementy::el" + std::to_string(i) + "::";
        const auto id = cfgValues(cfg, p + "id"), img = cfgValues(cfg, p + "img"),
                   h = cfgValues(cfg, p + "h");
        EXPECT_EQ(id.size(), 1u) << p << "id";
        EXPECT_EQ(img.size(), 1u) << p << "img";
        EXPECT_EQ(h.size(), 2u) << p << "h: x and y";
        if (id.size() != 1 || img.size() != 1 || h.size() != 2) continue;
        EXPECT_TRUE(out.emplace(std::atoi(id[0].c_str()),
                                Element{img[0], std::atoi(h[0].c_str()), std::atoi(h[1].c_str())})
                        .second)
            << "id " << id[0] << " twice";
    }
    return out;
}

// The screen's column of ground: the upper tile's pixels down to y 272, the lower one's under it.
struct Ground {
    PixmapRef top, edge;
    std::uint32_t at(int x, int y) const {
        x %= 400;
        return y < kEdgeTop ? top->ReadPixel(x, y) : edge->ReadPixel(x, y - kEdgeTop);
    }
};

Ground ground() {
    const auto all = groundElements();
    Ground g;
    if (all.count(7)) g.top = loadPicture(all.at(7).img);
    if (all.count(3)) g.edge = loadPicture(all.at(3).img);
    return g;
}

}  // namespace

TEST(TrackGround, TwoOpaqueTilesWithTheIdsTheScreenAsksFor) {
    const auto all = groundElements();
    EXPECT_EQ(all.size(), kTiles.size());
    for (const Tile& t : kTiles) {
        SCOPED_TRACE("element " + std::to_string(t.id));
        ASSERT_TRUE(all.count(t.id)) << "missing";
        const Element& e = all.at(t.id);
        EXPECT_EQ(e.img, t.img);
        EXPECT_EQ(e.hx, 0);
        EXPECT_EQ(e.hy, 0);
        PixmapRef pm = loadPicture(e.img);
        ASSERT_TRUE(pm);
        ASSERT_EQ(pm->width(), t.w);
        ASSERT_EQ(pm->height(), t.h);
        EXPECT_EQ(countIf(*pm, rect(0, 0, t.w, t.h), [](std::uint32_t p) { return alphaOf(p) < 255; }), 0)
            << "see-through pixels";
    }
}

// Each tile's last column continues into its first as neighbouring columns do, and the lower
// tile's first row continues the upper one's last.
TEST(TrackGround, TheCopiesJoinWithoutASeam) {
    const Ground g = ground();
    ASSERT_TRUE(g.top && g.edge);
    for (const PixmapRef& pm : {g.top, g.edge}) {
        SCOPED_TRACE(pm == g.top ? "upper tile" : "lower tile");
        const int h = pm->height();
        auto column = [&](int x) { return [&, x](int y) { return pm->ReadPixel(x, y); }; };
        double inside = 0;
        for (int x = 40; x < 360; x += 40)
            inside = std::max(inside, step(column(x), column(x + 1), h).mean);
        const Step seam = step(column(399), column(0), h);
        EXPECT_LE(seam.mean, std::max(3.0, inside * 1.5)) << "the copies meet with a seam";
        EXPECT_LE(seam.jumps, h / 50) << "rows that jump at the seam";
    }
    auto row = [&](const PixmapRef& pm, int y) { return [&, y](int x) { return pm->ReadPixel(x, y); }; };
    double inside = 0;
    for (int y : {266, 268, 269})
        inside = std::max(inside, step(row(g.top, y), row(g.top, y + 1), 400).mean);
    const Step joint = step(row(g.top, 271), row(g.edge, 0), 400);
    EXPECT_LE(joint.mean, std::max(3.0, inside * 1.5)) << "the lower tile does not continue the upper one";
    EXPECT_LE(joint.jumps, 8);
}

// Open sky where the clouds drift and the trees' crowns reach, ground under the trees' feet, the
// lawn behind the dog, the lane under the dog's feet and the obstacles, and a calm lawn in front
// where the buttons sit.
TEST(TrackGround, TheBandsAreWhereTheScreenNeedsThem) {
    const Ground g = ground();
    ASSERT_TRUE(g.top && g.edge);
    struct Band {
        const char* what;
        int y1, y2;
        bool (*kind)(std::uint32_t);
        double atLeast, atMost;
    };
    const std::vector<Band> bands = {
        {"the open sky", 0, 200, sky, 0.99, 1},
        {"the ground the trees stand on", kTreeY - 4, kTreeY + 1, sky, 0, 0.02},
        {"the lawn behind the lane", 334, 376, grass, 0.9, 1},
        {"the lane", 386, 424, chips, 0.93, 1},
        {"the lawn in front", 440, 600, grass, 0.97, 1},
    };
    for (const Band& b : bands) {
        int n = 0, hit = 0;
        for (int y = b.y1; y < b.y2; ++y)
            for (int x = 0; x < 400; ++x, ++n)
                hit += b.kind(g.at(x, y));
        const double share = double(hit) / n;
        EXPECT_GE(share, b.atLeast) << b.what;
        EXPECT_LE(share, b.atMost) << b.what;
    }
    double high = 0, low = 0;
    spread(*g.top, rect(0, 0, 400, 20), &high);
    spread(*g.top, rect(0, 180, 400, 20), &low);
    EXPECT_LT(high, low) << "the sky does not lighten toward the horizon";

    std::vector<int> tops, bottoms;
    for (int x = 0; x < 400; ++x) {
        int t = 340, b = 480;
        while (t < 480 && !chips(g.at(x, t)))
            ++t;
        while (b > 340 && !chips(g.at(x, b)))
            --b;
        tops.push_back(t);
        bottoms.push_back(b);
    }
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    EXPECT_NEAR(tops[tops.size() / 2], kLane.y1 + 1, 4) << "the lane's far edge";
    EXPECT_NEAR(bottoms[bottoms.size() / 2], kLane.y2 - 1, 4) << "the lane's near edge";
    EXPECT_LE(tops.back(), kRunLine) << "somewhere the dog's feet are off the lane";
    EXPECT_GE(bottoms.front(), kObstacleY + 4) << "somewhere an obstacle's foot is off the lane";

    double mean = 0;
    const Box strip = rect(0, kButtonStrip.y1 - kEdgeTop, 400, kButtonStrip.y2 - kButtonStrip.y1);
    EXPECT_LT(spread(*g.edge, strip, &mean), 6) << "the strip under the buttons is busy";
    for (int x = 0; x < 400; x += 100) {
        double part = 0;
        spread(*g.edge, rect(x, strip.y1, 100, strip.y2 - strip.y1), &part);
        EXPECT_NEAR(part, mean, 6) << "the button strip changes at x " << x;
    }
}

// ---------------------------------------------------------------------------------------------
// A place on the track: the chalk marker on the lane and the numbered stake behind it.

// Drawn by its centre on the lane's middle line, the outline lies within the lane, as long and
// deep as an obstacle's place, chalk white and half see-through, with the chips showing inside.
TEST(TrackPlaces, TheMarkerLiesOnTheLaneHalfSeeThrough) {
    PixmapRef pm = loadPicture(kMarker);
    ASSERT_TRUE(pm);
    const int w = pm->width(), h = pm->height();
    EXPECT_NEAR(w, 270, 20);
    EXPECT_NEAR(h, 50, 10);
    expectClearCorners(*pm);
    const Box drawn = solidBox(*pm, 48);
    SCOPED_TRACE(::testing::PrintToString(drawn));
    EXPECT_NEAR(drawn.x2 - drawn.x1, 250, 15) << "the place's length";
    EXPECT_NEAR(drawn.y2 - drawn.y1, 40, 8) << "the place's depth";
    EXPECT_NEAR(drawn.cx(), w / 2, 3) << "not centred on its handle";
    const int top = kLaneMiddle - h / 2;
    EXPECT_GE(top + drawn.y1, kLane.y1 - 2) << "sticks out over the lawn behind the lane";
    EXPECT_LE(top + drawn.y2, kLane.y2 + 2) << "sticks out over the lawn in front";
    int strong = 0, light = 0, nothingAround = 0;
    std::uint32_t most = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pm->ReadPixel(x, y);
            most = std::max(most, alphaOf(p));
            if (alphaOf(p) >= 100) {
                ++strong;
                light += luminance(p) >= 225;
            }
            const bool outside =
                x < drawn.x1 - 3 || x >= drawn.x2 + 3 || y < drawn.y1 - 3 || y >= drawn.y2 + 3;
            if (outside) nothingAround += alphaOf(p) >= 16;
        }
    EXPECT_LE(most, 200u) << "not see-through";
    EXPECT_GT(strong, 300) << "the outline is too faint to see";
    EXPECT_GE(light, strong * 95 / 100) << "not chalk white";
    EXPECT_EQ(nothingAround, 0) << "pixels outside the outline";
    const Box inner = rect(drawn.x1 + 30, drawn.y1 + 10, drawn.x2 - drawn.x1 - 60, drawn.y2 - drawn.y1 - 20);
    double sum = 0;
    for (int y = inner.y1; y < inner.y2; ++y)
        for (int x = inner.x1; x < inner.x2; ++x)
            sum += alphaOf(pm->ReadPixel(x, y));
    EXPECT_LT(sum / ((inner.x2 - inner.x1) * (inner.y2 - inner.y1)), 64) << "hides the lane inside";
}

// Drawn by its foot, the bottom centre, at y 382: a stake standing at the lane's far edge with a
// plain light plate at (20, 18) for the dark number, ringed by the soft brown line.
TEST(TrackPlaces, TheStakeStandsByItsFootWithAnEmptyPlate) {
    PixmapRef pm = loadPicture(kStake);
    ASSERT_TRUE(pm);
    const int w = pm->width(), h = pm->height();
    EXPECT_NEAR(w, 40, 4);
    EXPECT_NEAR(h, 84, 8);
    expectClearCorners(*pm);
    int foot = 0;
    for (int y = 0; y < h; ++y)
        if (alphaOf(pm->ReadPixel(w / 2, y)) >= 200) foot = y;
    EXPECT_GE(foot, h - 4) << "the stake does not reach its foot";
    const int top = kStakeFoot - h;
    EXPECT_LE(top + 18 + 14, kLane.y1) << "the plate hangs over the lane";
    // beside the post, above the grass at its foot, nothing
    EXPECT_EQ(countIf(*pm, rect(0, 36, 12, 36), [](std::uint32_t p) { return alphaOf(p) >= 16; }), 0);
    EXPECT_EQ(countIf(*pm, rect(w - 12, 36, 12, 36), [](std::uint32_t p) { return alphaOf(p) >= 16; }), 0);
    // the plate: opaque, light and plain where the number goes
    int off = 0, n = 0;
    std::vector<int> lum;
    for (int y = 8; y <= 28; ++y)
        for (int x = 10; x <= 30; ++x)
            if (std::hypot(x - 20, y - 18) <= 9) {
                const std::uint32_t p = pm->ReadPixel(x, y);
                ++n;
                off += alphaOf(p) < 250 || luminance(p) < 215;
                lum.push_back(luminance(p));
            }
    EXPECT_EQ(off, 0) << "the plate is not light all over where the number goes";
    const double mean = std::accumulate(lum.begin(), lum.end(), 0.0) / n;
    double var = 0;
    for (int l : lum)
        var += (l - mean) * (l - mean);
    EXPECT_LT(std::sqrt(var / n), 8) << "something is painted on the plate";
    for (int k = 0; k < 16; ++k) {
        const double a = k * 3.14159265358979 / 8;
        bool line = false;
        for (double r = 11; r <= 15; r += 0.5)
            line = line || outlineBrown(pm->ReadPixel(static_cast<int>(std::lround(20 + r * std::cos(a))),
                                                      static_cast<int>(std::lround(18 + r * std::sin(a)))));
        EXPECT_TRUE(line) << "no line round the plate at angle " << k * 22.5;
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons: the track's two rows and the shop's tiles and buttons.

namespace {

struct Placement {
    std::string button;
    Box area;  // where it stays as it grows
};
struct State {
    const char* name;
    std::string file;
    std::vector<Placement> buttons;                  // the buttons shown together
    std::vector<std::pair<std::string, Box>> clear;  // what the screen draws there
};

const std::vector<std::pair<std::string, Box>> kTrackClear = {{"the dog", kDog}, {"the lane", kLane}};
// The title over the board and the texts of the detail panel.
const std::vector<std::pair<std::string, Box>> kShopClear = {
    {"the title", rect(50, 25, 700, 50)},
    {"the detail panel", kPanel},
};

const std::vector<std::string> kShopTiles = {"POPRZECZKA1", "TUNEL", "RAMPA2", "OBRECZ"};

const std::vector<State> kStates = {
    {"begin",
     kTrackGui,
     {{"exit", kButtonStrip}, {"zakupy", kButtonStrip}, {"buld", kButtonStrip}, {"go", kButtonStrip}},
     kTrackClear},
    {"run",
     kTrackGui,
     {{"exit", kButtonStrip},
      {"poprzeczka", kButtonStrip},
      {"tunel", kButtonStrip},
      {"obrecz", kButtonStrip},
      {"rampa2", kButtonStrip}},
     kTrackClear},
    {"shop",
     kShopGui,
     {{kShopTiles[0], kTilesArea},
      {kShopTiles[1], kTilesArea},
      {kShopTiles[2], kTilesArea},
      {kShopTiles[3], kTilesArea},
      {"kup", kShopButtonBand},
      {"exit", kShopButtonBand}},
     kShopClear},
};

void PrintTo(const State& s, std::ostream* os) {
    *os << s.name;
}

// Every button a file names, with its picture and its hover text.
struct FileButton {
    std::string gfx, description;
    bool hasDescription = false;
};
std::map<std::string, FileButton> fileButtons(const std::string& path) {
    std::map<std::string, FileButton> out;
    for (const Block& b : guiBlocks(path)) {
        SCOPED_TRACE(path + ": " + b.kind + " " + b.id);
        EXPECT_EQ(b.kind, "BUTTON") << "the screens draw their own texts and pictures";
        EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        FileButton f{entryString(b.entries, "GFX"), entryString(b.entries, "DESCRIPTION"),
                     findEntry(b.entries, "DESCRIPTION") != nullptr};
        EXPECT_TRUE(out.emplace(b.id, f).second) << "twice";
    }
    return out;
}

}  // namespace

// Each file names exactly the buttons of its screen's states; every hover text is a line of the
// screen's own table.
TEST(TrackGui, TheFilesNameExactlyTheScreensButtons) {
    const std::vector<std::pair<std::string, std::string>> files = {{kTrackGui, kTrackTable},
                                                                    {kShopGui, kShopTable}};
    for (const auto& [file, table] : files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(isFile(file));
        std::set<std::string> want;
        for (const State& s : kStates)
            if (s.file == file)
                for (const Placement& p : s.buttons)
                    want.insert(p.button);
        std::set<std::string> have;
        for (const auto& [id, b] : fileButtons(file)) {
            SCOPED_TRACE(id);
            have.insert(id);
            EXPECT_TRUE(isFile(b.gfx)) << b.gfx;
            if (!b.hasDescription) continue;
            EXPECT_EQ(b.description.rfind("[" + table + "|", 0), 0u) << b.description;
            bool ok = false;
            const std::string text = resolveReference(b.description, ok);
            EXPECT_TRUE(ok) << b.description;
            SCOPED_TRACE(b.description + ": " + text);
            expectClean(text);
        }
        EXPECT_EQ(have, want);
    }
}

// Every button of the track explains itself under the pointer, and in the shop the two that
// are not obstacles do: the tiles show theirs in the detail panel.
TEST(TrackGui, ButtonsWithoutTheirOwnPanelHaveAHoverText) {
    const auto track = fileButtons(kTrackGui), shop = fileButtons(kShopGui);
    for (const auto& [id, b] : track)
        EXPECT_TRUE(b.hasDescription) << id;
    for (const std::string id : {"kup", "exit"})
        EXPECT_TRUE(shop.count(id) && shop.at(id).hasDescription) << id;
}

// During a run the track shows the contest's own obstacle buttons where the contest has them, so
// the two screens teach the same buttons.
TEST(TrackGui, TheObstacleButtonsAreTheContests) {
    std::map<std::string, std::pair<std::string, std::vector<int>>> contest;
    for (const Block& b : guiBlocks(kContestGui))
        contest[b.id] = {entryString(b.entries, "GFX"), entryNumbers(b.entries, "POSITION", 2)};
    std::map<std::string, std::pair<std::string, std::vector<int>>> track;
    for (const Block& b : guiBlocks(kTrackGui))
        track[b.id] = {entryString(b.entries, "GFX"), entryNumbers(b.entries, "POSITION", 2)};
    ASSERT_EQ(contest.size(), 4u);
    for (const auto& [id, gp] : contest) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(track.count(id));
        EXPECT_EQ(track.at(id).first, gp.first);
        EXPECT_EQ(track.at(id).second, gp.second);
    }
}

// The shop's tiles are named by the catalogue's ids, one for each obstacle it sells, so the
// screen finds the name, description and price of the one under the pointer.
TEST(TrackGui, TheShopHasATileForEveryObstacleOfTheCatalogue) {
    std::set<std::string> ids;
    for (const Obstacle& o : catalogue())
        ids.insert(o.id);
    ASSERT_FALSE(ids.empty());
    std::set<std::string> tiles;
    for (const auto& [id, b] : fileButtons(kShopGui))
        if (std::find(kShopTiles.begin(), kShopTiles.end(), id) != kShopTiles.end()) tiles.insert(id);
    EXPECT_EQ(tiles, ids);
    EXPECT_EQ(tiles, std::set<std::string>(kShopTiles.begin(), kShopTiles.end()));
}

class TrackGuiStates : public ::testing::TestWithParam<State> {};

// Within a state the buttons stay in their area, apart from each other even as they grow under
// the pointer, and off what the screen draws.
TEST_P(TrackGuiStates, ButtonsStayInTheirPlaceApartAndCoverNothing) {
    const State& s = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(s.file);
    ASSERT_TRUE(gui);
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Placement& p : s.buttons) {
        auto b = std::dynamic_pointer_cast<TButton>(gui->getItem(p.button));
        ASSERT_TRUE(b && b->_image) << p.button;
        const Box box = grown(*b);
        SCOPED_TRACE(p.button + " " + ::testing::PrintToString(box));
        EXPECT_TRUE(box.inside(kScreen));
        EXPECT_TRUE(box.inside(p.area)) << "outside " << p.area;
        for (const auto& [what, other] : s.clear)
            EXPECT_FALSE(box.meets(other)) << "covers " << what;
        for (const auto& [other, otherBox] : boxes)
            EXPECT_FALSE(box.meets(otherBox)) << "overlaps " << other;
        boxes.push_back({p.button, box});
    }
}

INSTANTIATE_TEST_SUITE_P(TrackContent, TrackGuiStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Pictures of the buttons and the shop.

namespace {

enum class Kind { Badge, Tile };
struct Picture {
    std::string path;
    Kind kind;
};
const std::vector<Picture> kPictures = {
    {"gfx/gui/tor/wyjscie.png", Kind::Badge},
    {"gfx/gui/tor/zakupy.png", Kind::Badge},
    {"gfx/gui/tor/buld.png", Kind::Badge},
    {"gfx/gui/tor/go.png", Kind::Badge},
    {"gfx/gui/kupnoAgility/kup.png", Kind::Badge},
    {"gfx/gui/kupnoAgility/wyjscie.png", Kind::Badge},
    {"gfx/gui/kupnoAgility/poprzeczka.png", Kind::Tile},
    {"gfx/gui/kupnoAgility/tunel.png", Kind::Tile},
    {"gfx/gui/kupnoAgility/rampa.png", Kind::Tile},
    {"gfx/gui/kupnoAgility/obrecz.png", Kind::Tile},
};

void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.path;
}

}  // namespace

class TrackPictures : public ::testing::TestWithParam<Picture> {};

// Badges: round, 64 x 64, the face solid and ringed by the soft dark-brown line. Tiles: 180 x 150
// in a rounded frame, with the obstacle's own line inside, light enough that the red tint over an
// obstacle the player cannot afford still shows the picture.
TEST_P(TrackPictures, ReadAsWhatTheyAre) {
    const Picture& p = GetParam();
    PixmapRef pm = loadPicture(p.path);
    ASSERT_TRUE(pm);
    const int w = pm->width(), h = pm->height();
    expectClearCorners(*pm);
    EXPECT_GE(alphaOf(pm->ReadPixel(w / 2, h / 2)), 250u) << "the middle is not solid";
    const Box all = rect(0, 0, w, h);
    if (p.kind == Kind::Badge) {
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 64);
        EXPECT_GT(countIf(*pm, all, outlineBrown), w * h / 50) << "no soft dark-brown line";
        int outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (std::hypot(x - 31.5, y - 31.5) > kBadgeRadius + 3.5)
                    outside += alphaOf(pm->ReadPixel(x, y)) >= 128;
        EXPECT_EQ(outside, 0) << "not round";
    } else {
        EXPECT_EQ(w, 180);
        EXPECT_EQ(h, 150);
        EXPECT_GT(countIf(*pm, rect(14, 14, w - 28, h - 28), outlineBrown), 150)
            << "no obstacle drawn in the frame";
        double sum = 0;
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t q = pm->ReadPixel(x, y);
                if (alphaOf(q) < 250) continue;
                sum += luminance(q);
                ++n;
            }
        ASSERT_GT(n, w * h * 3 / 4) << "the tile is not solid";
        EXPECT_GE(sum / n, 170) << "too dark for the red tint";
    }
}

INSTANTIATE_TEST_SUITE_P(TrackContent, TrackPictures, ::testing::ValuesIn(kPictures), [](const auto& info) {
    std::string name = info.param.path.substr(std::string("gfx/gui/").size());
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The shop's board fills its place over the track, dark behind the white title and plain and
// light in the detail panel where the screen writes in a dark font.
TEST(TrackShop, TheBoardLeavesRoomForWhatTheScreenWrites) {
    PixmapRef pm = loadPicture(kShopBack);
    ASSERT_TRUE(pm);
    ASSERT_EQ(pm->width(), kBoard.x2 - kBoard.x1);
    ASSERT_EQ(pm->height(), kBoard.y2 - kBoard.y1);
    expectClearCorners(*pm);
    auto local = [](const Box& b) {
        return Box{b.x1 - kBoard.x1, b.y1 - kBoard.y1, b.x2 - kBoard.x1, b.y2 - kBoard.y1};
    };
    EXPECT_EQ(countIf(*pm, local(rect(kBoard.x1 + 24, kBoard.y1 + 24, 652, 472)),
                      [](std::uint32_t p) { return alphaOf(p) < 255; }),
              0)
        << "the board has holes";
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    const std::string title = line(kShopTable, 1);
    for (int size : kShopTitleSizes) {
        const int tw = widthIn(kTitle, size, title);
        const Box behindTitle = rect(400 - tw / 2, kShopTitleY, tw, TextHeight());
        SCOPED_TRACE("title in " + std::to_string(size) + " " + ::testing::PrintToString(behindTitle));
        EXPECT_LE(tone(*pm, local(behindTitle)).mean, 120) << "white text would not read";
    }
    struct Spot {
        const char* what;
        Box box;
    };
    const std::vector<Spot> spots = {
        {"the name", rect(520, 105, 170, 24)},
        {"the description's caption", rect(540, 330, 120, 24)},
        {"the description", rect(kDescriptionX, kDescriptionY, kDescriptionW, 70)},
        {"the price's caption and the price", rect(540, kPriceCaptionY, 120, 48)},
    };
    for (const Spot& s : spots) {
        const Tone t = tone(*pm, local(s.box));
        EXPECT_GE(t.mean, 225) << s.what << ": dark text would not read";
        EXPECT_LT(t.spread, 10) << s.what << ": not plain";
        EXPECT_GE(t.darkest, 150) << s.what << ": dark marks under the text";
    }
}

// ---------------------------------------------------------------------------------------------
// Texts.

namespace {

struct Table {
    std::string path;
    int lines;
    std::set<int> labels;  // lines that end in ": " and a number follows
};
const std::vector<Table> kTables = {
    {kTrackTable, 20, {9, 20}},
    {kShopTable, 6, {}},
};

}  // namespace

TEST(TrackTexts, TablesHaveTheirLinesAndNothingEmpty) {
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.path);
        const auto txt = loadTxtFile(t.path);
        ASSERT_TRUE(txt && txt->loaded);
        EXPECT_EQ(txt->lines(), t.lines);
        for (int n = 1; n <= txt->lines(); ++n) {
            std::string text = txtLine(txt, n);
            SCOPED_TRACE(std::to_string(n) + ": \"" + text + "\"");
            if (t.labels.count(n)) {
                ASSERT_GE(text.size(), 3u);
                EXPECT_EQ(text.substr(text.size() - 2), ": ") << "a label the number follows";
                text.pop_back();
            }
            expectClean(text);
        }
    }
}

TEST(TrackTexts, EveryLetterIsInBothFonts) {
    Faces faces;
    for (const Table& t : kTables) {
        const auto txt = loadTxtFile(t.path);
        ASSERT_TRUE(txt);
        for (int n = 1; n <= txt->lines(); ++n)
            for (char32_t letter : Utf8Decode(txtLine(txt, n)))
                for (const std::string& face : {kBody, kTitle})
                    EXPECT_TRUE(faces.has(face, letter)) << t.path << ":" << n << " U+" << std::hex
                                                         << static_cast<unsigned>(letter) << " in " << face;
    }
}

// One-line texts within the width the screens give them.
TEST(TrackTexts, LinesFitWhereTheScreensWriteThem) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    using FontList = std::vector<std::pair<std::string, int>>;
    const FontList lines = {{kTitle, 24}, {kBody, 14}};
    const FontList titles = {{kTitle, kShopTitleSizes[0]}, {kTitle, kShopTitleSizes[1]}};
    const FontList captions = {{kTitle, 20}, {kTitle, 24}};
    struct Fit {
        const char* what;
        std::string path;
        int n;
        std::string after;  // what the screen writes after it
        int width;
        FontList faces;
    };
    const std::vector<Fit> fits = {
        {"the track's title", kTrackTable, 4, "", 760, lines},
        {"placing", kTrackTable, 2, "", 760, lines},
        {"taking down", kTrackTable, 10, "", 760, lines},
        {"out of cash", kTrackTable, 19, "", 760, lines},
        {"points", kTrackTable, 9, "9999", 380, lines},
        {"cash", kTrackTable, 20, "99999$", 380, lines},
        {"the shop's title", kShopTable, 1, "", kBoard.x2 - kBoard.x1 - 60, titles},
        {"the price's caption", kShopTable, 2, "", kPanel.x2 - kPanel.x1 - 20, captions},
        {"the description's caption", kShopTable, 3, "", kPanel.x2 - kPanel.x1 - 20, captions},
    };
    for (const Fit& f : fits)
        for (const auto& [face, size] : f.faces) {
            const std::string text = line(f.path, f.n) + f.after;
            EXPECT_LE(widthIn(face, size, text), f.width)
                << f.what << " in " << face << " " << size << ": " << text;
        }
    // the cheers rise from the middle of the screen in big letters
    for (int n = 6; n <= 8; ++n)
        EXPECT_LE(widthIn(kTitle, 42, line(kTrackTable, n)), 500) << line(kTrackTable, n);
}

// Paragraphs: the shop's descriptions and its hint in the detail panel, above the price's
// caption; the track's messages and help across the screen in two lines at most.
TEST(TrackTexts, ParagraphsFitTheirPlaces) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    struct Paragraph {
        std::string what, text;
        int x, y, width, lines, bottom;
        TAlign align;
    };
    std::vector<Paragraph> all;
    const int panelBottom = kPriceCaptionY - 2;
    all.push_back({"the shop's hint", line(kShopTable, 4), kDescriptionX, kDescriptionY, kDescriptionW,
                   kDescriptionLines, panelBottom, TAlign::CENTER});
    std::string table;
    const auto obstacles = catalogue(&table);
    ASSERT_FALSE(obstacles.empty());
    for (const Obstacle& o : obstacles)
        all.push_back({o.id + "'s description", line(table, o.opis), kDescriptionX, kDescriptionY,
                       kDescriptionW, kDescriptionLines, panelBottom, TAlign::JUSTIFY});
    for (int n : {1, 3, 5})
        all.push_back(
            {"track line " + std::to_string(n), line(kTrackTable, n), 20, 10, 760, 2, 600, TAlign::CENTER});
    for (const Paragraph& p : all) {
        SCOPED_TRACE(p.what + ": " + p.text);
        expectClean(p.text);
        const auto lines = paragraph(kBody, 14, p.text, p.x, p.y, p.width, p.align);
        ASSERT_FALSE(lines.empty());
        std::set<int> rows;
        for (const Box& l : lines)
            rows.insert(l.y1);
        const Box box = around(lines);
        EXPECT_LE(static_cast<int>(rows.size()), p.lines);
        EXPECT_LE(box.x2, p.x + p.width) << ::testing::PrintToString(box);
        EXPECT_LE(box.y2, p.bottom) << ::testing::PrintToString(box);
    }
}

// The obstacles' names go on one line centred over the detail panel.
TEST(TrackTexts, ObstacleNamesFitThePanel) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    std::string table;
    const auto obstacles = catalogue(&table);
    ASSERT_FALSE(obstacles.empty());
    for (const Obstacle& o : obstacles) {
        const std::string name = line(table, o.name);
        for (const auto& [face, size] : {std::pair{kTitle, 24}, {kTitle, 20}, {kBody, 14}})
            EXPECT_LE(widthIn(face, size, name), kPanel.x2 - kPanel.x1 - 20)
                << name << " in " << face << " " << size;
    }
}
