// The agility contest as the game folder holds it after the content build: the obstacle
// catalogue and its pictures, the ground, trees and clouds of the course, the obstacle buttons
// with the ring over the coming one, and the obstacles' names and descriptions.
//
// The screen the pictures are made for: the dog runs in place between x 335 and 490, its body
// from y 300 to 390 and its feet on the running line at y 388; the course scrolls under it.
// Ground segments are drawn with their top-left at y 0, trees at y 271, clouds at y 10 to 140
// and obstacles at y 410, each by its handle; an obstacle's first picture goes behind the dog,
// its second in front of it. The obstacle buttons sit in a row under the lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <queue>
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
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "support/ContentChecks.h"

namespace {

const std::string kCatalogue = "data/agilityObjects.dat";
const std::string kBackground = "data/elementyTlaAgility.dat";
const std::string kGuiFile = "data/gui_agility.gui";
const std::string kRing = "gfx/gui/konkursAgility/obwodka.png";
const std::string kContestTable = "txt/konkursAgility.txt";
const std::string kBody = "fonts/bluehigh.ttf";
const std::string kTitle = "fonts/aklatan.ttf";

const Box kScreen = rect(0, 0, 800, 600);
const Box kDog = rect(335, 300, 155, 90);
constexpr int kRunLine = 388;
constexpr int kObstacleY = 410, kTreeY = 271, kCloudTop = 10, kCloudBottom = 140;
constexpr int kGroundId = 5;
// Where the buttons may go: the calm strip of the ground under the lane.
const Box kButtonStrip = rect(0, 470, 800, 90);
// A badge's face with its line, from its centre.
constexpr double kBadgeRadius = 29;

// The kinds the game answers, the button that answers each and what its pictures must do.
struct Obstacle {
    const char* id;
    const char* anim;
    const char* button;
    int punkty;
    bool frontHidesDog;  // the tunnel: the dog runs inside, hidden by the front picture
    bool ring;           // the hoop: an opening at the dog's height
    bool bar;            // the bar jump: a bar across at about the dog's back
};
const std::vector<Obstacle> kObstacles = {
    {"POPRZECZKA1", "skok", "poprzeczka", 10, false, false, true},
    {"TUNEL", "tunel", "tunel", 15, true, false, false},
    {"RAMPA2", "rampa2", "rampa2", 20, false, false, false},
    {"OBRECZ", "obrecz", "obrecz", 25, false, true, false},
};

bool isInteger(const std::string& s) {
    static const std::regex integer(" *-?[0-9]+ *");
    return std::regex_match(s, integer);
}

// One integer value, with a test failure when it is missing or not a whole number.
int integer(const std::shared_ptr<TCfgFile>& cfg, const std::string& path, int index = 0) {
    const auto v = cfgValues(cfg, path);
    if (static_cast<int>(v.size()) <= index) {
        ADD_FAILURE() << path << ": no value " << index;
        return 0;
    }
    EXPECT_TRUE(isInteger(v[static_cast<std::size_t>(index)]))
        << path << " = " << v[static_cast<std::size_t>(index)];
    return std::atoi(v[static_cast<std::size_t>(index)].c_str());
}

std::string text(const std::shared_ptr<TCfgFile>& cfg, const std::string& path) {
    const auto v = cfgValues(cfg, path);
    if (v.size() != 1) {
        ADD_FAILURE() << path << ": " << v.size() << " values";
        return "";
    }
    return v[0];
}

// ---------------------------------------------------------------------------------------------
// Pictures placed on the screen by their handles.

struct Placed {
    PixmapRef pm;
    int left = 0, top = 0;
    std::uint32_t at(int x, int y) const { return pm->ReadPixel(x - left, y - top); }
    Box box() const { return rect(left, top, pm->width(), pm->height()); }
};

// The box of the pixels at least `alpha` opaque, in screen coordinates; empty when none is.
Box solidBox(const std::vector<Placed>& layers, std::uint32_t alpha = 128) {
    Box b{100000, 100000, -100000, -100000};
    for (const Placed& l : layers)
        for (int y = 0; y < l.pm->height(); ++y)
            for (int x = 0; x < l.pm->width(); ++x)
                if (alphaOf(l.pm->ReadPixel(x, y)) >= alpha)
                    b = {std::min(b.x1, l.left + x), std::min(b.y1, l.top + y),
                         std::max(b.x2, l.left + x + 1), std::max(b.y2, l.top + y + 1)};
    if (b.x1 > b.x2) return {};
    return b;
}

// The layers drawn over each other as a mask over `area`: solid where any of them is.
struct Mask {
    Box area;
    std::vector<char> on;
    bool operator()(int x, int y) const {
        return x >= area.x1 && x < area.x2 && y >= area.y1 && y < area.y2 &&
               on[static_cast<std::size_t>((y - area.y1) * (area.x2 - area.x1) + (x - area.x1))];
    }
};

Mask mask(const std::vector<Placed>& layers, const Box& area, std::uint32_t alpha = 128) {
    Mask m{area, std::vector<char>(static_cast<std::size_t>((area.x2 - area.x1) * (area.y2 - area.y1)), 0)};
    for (int y = area.y1; y < area.y2; ++y)
        for (int x = area.x1; x < area.x2; ++x)
            for (const Placed& l : layers)
                if (alphaOf(l.at(x, y)) >= alpha) {
                    m.on[static_cast<std::size_t>((y - area.y1) * (area.x2 - area.x1) + (x - area.x1))] = 1;
                    break;
                }
    return m;
}

// Connected pieces (four neighbours) of the cells where `want(x, y)` holds, each as its cells.
template <class Want>
std::vector<std::vector<std::pair<int, int>>> pieces(const Box& area, Want want) {
    const int w = area.x2 - area.x1, h = area.y2 - area.y1;
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<std::vector<std::pair<int, int>>> out;
    for (int y0 = area.y1; y0 < area.y2; ++y0)
        for (int x0 = area.x1; x0 < area.x2; ++x0) {
            auto idx = [&](int x, int y) {
                return static_cast<std::size_t>((y - area.y1) * w + (x - area.x1));
            };
            if (seen[idx(x0, y0)] || !want(x0, y0)) continue;
            std::vector<std::pair<int, int>> piece;
            std::queue<std::pair<int, int>> todo;
            todo.push({x0, y0});
            seen[idx(x0, y0)] = 1;
            while (!todo.empty()) {
                auto [x, y] = todo.front();
                todo.pop();
                piece.push_back({x, y});
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < area.x1 || ny < area.y1 || nx >= area.x2 || ny >= area.y2) continue;
                    if (seen[idx(nx, ny)] || !want(nx, ny)) continue;
                    seen[idx(nx, ny)] = 1;
                    todo.push({nx, ny});
                }
            }
            out.push_back(std::move(piece));
        }
    return out;
}

Box around(const std::vector<std::pair<int, int>>& cells) {
    Box b{100000, 100000, -100000, -100000};
    for (auto [x, y] : cells)
        b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x + 1), std::max(b.y2, y + 1)};
    return b;
}

// ---------------------------------------------------------------------------------------------
// The catalogue as the game reads it.

struct Entry {
    int i = 0;  // its number in the file
    std::string id, anim, img[2];
    int nr = 0, minOd = 0, width = 0, punkty = 0, cena = 0, name = 0, opis = 0;
    int hx[2] = {0, 0}, hy[2] = {0, 0};
};

std::vector<Entry> catalogue() {
    auto cfg = loadCfgFile(kCatalogue);
    std::vector<Entry> out;
    if (!cfg || !cfg->loaded()) {
        ADD_FAILURE() << kCatalogue << " does not parse";
        return out;
    }
    const int n = integer(cfg, "agility::ilosc");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "agility::ag" + std::to_string(i) + "::";
        Entry e;
        e.i = i;
        e.id = text(cfg, p + "id");
        e.anim = text(cfg, p + "anim");
        e.nr = integer(cfg, p + "nr");
        e.minOd = integer(cfg, p + "minOd");
        e.width = integer(cfg, p + "width");
        e.punkty = integer(cfg, p + "punkty");
        e.cena = integer(cfg, p + "cena");
        e.name = integer(cfg, p + "name");
        e.opis = integer(cfg, p + "opis");
        for (int k = 0; k < 2; ++k) {
            const std::string key = std::to_string(k + 1);
            e.img[k] = text(cfg, p + "img" + key);
            EXPECT_EQ(cfgValues(cfg, p + "h" + key).size(), 2u) << p << "h" << key << ": x and y";
            e.hx[k] = integer(cfg, p + "h" + key, 0);
            e.hy[k] = integer(cfg, p + "h" + key, 1);
        }
        out.push_back(e);
    }
    return out;
}

const Entry* find(const std::vector<Entry>& all, const std::string& id) {
    for (const Entry& e : all)
        if (upper(e.id) == upper(id)) return &e;
    return nullptr;
}

// The obstacle's two pictures drawn by their handles at (x, 410).
std::vector<Placed> drawn(const Entry& e, int x = 0) {
    std::vector<Placed> out;
    for (int k = 0; k < 2; ++k) {
        PixmapRef pm = loadPicture(e.img[k]);
        if (!pm) return {};
        out.push_back({pm, x - e.hx[k], kObstacleY - e.hy[k]});
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The obstacle catalogue.

TEST(AgilityCatalogue, HoldsTheFourKindsTheGameAnswers) {
    auto cfg = loadCfgFile(kCatalogue);
    ASSERT_TRUE(cfg && cfg->loaded());
    EXPECT_EQ(text(cfg, "agility::txtFile"), "txt/agility.txt");
    const auto all = catalogue();
    ASSERT_EQ(all.size(), kObstacles.size());
    std::set<std::string> ids;
    std::set<int> nrs;
    for (const Entry& e : all) {
        EXPECT_TRUE(ids.insert(upper(e.id)).second) << "twice: " << e.id;
        EXPECT_TRUE(nrs.insert(e.nr).second) << "nr twice: " << e.nr;
    }
    for (const Obstacle& o : kObstacles) {
        SCOPED_TRACE(o.id);
        const Entry* e = find(all, o.id);
        ASSERT_TRUE(e) << "missing";
        EXPECT_EQ(e->id, o.id) << "the id as the game writes it";
        EXPECT_EQ(upper(e->anim), upper(o.anim));
        EXPECT_EQ(e->punkty, o.punkty);
        EXPECT_GT(e->nr, 0);
    }
}

// Widths space the course and end the side-step; the dog takes an obstacle within minOd of it,
// which must come before the obstacle is under the dog; prices are those of garden equipment.
TEST(AgilityCatalogue, NumbersTheRaceAndTheShopCanUse) {
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.id);
        EXPECT_GE(e.width, 60);
        EXPECT_LE(e.width, 300);
        EXPECT_GE(e.minOd, 30);
        EXPECT_LE(e.minOd, e.width * 3 / 4) << "taken only once the dog is over it";
        EXPECT_GE(e.cena, 100);
        EXPECT_LE(e.cena, 1000);
        EXPECT_GT(e.name, 0);
        EXPECT_GT(e.opis, 0);
    }
}

// Harder obstacles are worth more and cost more: a bar is the cheapest, a ramp the dearest.
TEST(AgilityCatalogue, PricesFollowTheWorkOfBuildingThem) {
    const auto all = catalogue();
    const Entry *bar = find(all, "POPRZECZKA1"), *tunnel = find(all, "TUNEL"), *ramp = find(all, "RAMPA2"),
                *hoop = find(all, "OBRECZ");
    ASSERT_TRUE(bar && tunnel && ramp && hoop);
    for (const Entry* e : {tunnel, ramp, hoop})
        EXPECT_LT(bar->cena, e->cena) << e->id;
    for (const Entry* e : {bar, tunnel, hoop})
        EXPECT_LT(e->cena, ramp->cena) << e->id;
}

TEST(AgilityCatalogue, BothPicturesExistWithTheirHandlesInside) {
    for (const Entry& e : catalogue()) {
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(e.id + " img" + std::to_string(k + 1) + " " + e.img[k]);
            EXPECT_EQ(e.img[k].rfind("gfx/konkursy/agility/przeszkody/", 0), 0u);
            PixmapRef pm = loadPicture(e.img[k]);
            ASSERT_TRUE(pm);
            EXPECT_GE(e.hx[k], 0);
            EXPECT_LT(e.hx[k], pm->width());
            EXPECT_GE(e.hy[k], 0);
            EXPECT_LT(e.hy[k], pm->height());
            const Box solid = solidBox({{pm, 0, 0}});
            EXPECT_GT(solid.x2 - solid.x1, 0) << "an empty picture";
        }
    }
}

// Drawn at (0, 410), the two pictures line up into one obstacle standing on the running line,
// spanning its width to the right of its position (the side-step ends by x + width), and as
// tall as a jump a dog can clear.
TEST(AgilityObstacles, BothPicturesMakeOneObstacleOnTheRunningLine) {
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.id);
        const auto layers = drawn(e);
        ASSERT_EQ(layers.size(), 2u);
        const Box back = solidBox({layers[0]}), front = solidBox({layers[1]}), all = solidBox(layers);
        SCOPED_TRACE("behind " + ::testing::PrintToString(back) + ", in front " +
                     ::testing::PrintToString(front));
        EXPECT_TRUE(back.meets(front)) << "the two parts do not meet";
        EXPECT_GE(all.y2, kRunLine - 3) << "floats above the running line";
        EXPECT_LE(all.y2, kRunLine + 10) << "stands below the running line";
        EXPECT_GE(all.y2 - all.y1, 60) << "too low";
        EXPECT_LE(all.y2 - all.y1, 130) << "too tall";
        EXPECT_GE(all.x1, -2);
        EXPECT_LE(all.x1, 8) << "does not start at its position";
        EXPECT_NEAR(all.x2 - all.x1, e.width, 8) << "the drawn width is not the catalogue's";
        // one piece: every solid part touches the rest
        const Mask m = mask(layers, all);
        const auto parts = pieces(all, [&](int x, int y) { return m(x, y); });
        std::size_t total = 0, largest = 0;
        for (const auto& p : parts) {
            total += p.size();
            largest = std::max(largest, p.size());
        }
        EXPECT_GE(largest, total * 98 / 100) << parts.size() << " separate pieces";
    }
}

// The front picture hides the dog only where the dog goes inside: the tunnel covers the dog's
// body across its middle; over the others the dog stays in view, with only a post, a brace or
// half a ring in front of it while it is over the obstacle.
TEST(AgilityObstacles, TheFrontPartHidesTheDogOnlyInTheTunnel) {
    const auto all = catalogue();
    for (const Obstacle& o : kObstacles) {
        SCOPED_TRACE(o.id);
        const Entry* e = find(all, o.id);
        ASSERT_TRUE(e);
        if (o.frontHidesDog) {
            const auto layers = drawn(*e);
            ASSERT_EQ(layers.size(), 2u);
            const int x1 = e->width / 4, x2 = e->width * 3 / 4;
            int covered = 0, behind = 0, n = 0;
            for (int y = 320; y < 385; ++y)
                for (int x = x1; x < x2; ++x, ++n) {
                    covered += alphaOf(layers[1].at(x, y)) >= 200;
                    behind += alphaOf(layers[0].at(x, y)) >= 128;
                }
            EXPECT_GE(covered, n * 95 / 100) << "the dog shows through the tunnel";
            EXPECT_LE(behind, n / 5) << "the back part is the tunnel's body: the pictures are swapped";
        } else {
            const auto layers = drawn(*e, kDog.cx() - e->width / 2);
            ASSERT_EQ(layers.size(), 2u);
            int covered = 0, n = 0;
            for (int y = kDog.y1; y < kDog.y2; ++y)
                for (int x = kDog.x1; x < kDog.x2; ++x, ++n)
                    covered += alphaOf(layers[1].at(x, y)) >= 128;
            EXPECT_LE(covered, n / 5) << "the front part hides the dog taking it";
        }
    }
}

// The bar jump's bar runs across behind the dog at about the height of a big dog's back, and the
// hoop's opening is at the height of the dog's body, with the ring all round it.
TEST(AgilityObstacles, TheBarAndTheRingAreWhereTheDogJumps) {
    const auto all = catalogue();
    for (const Obstacle& o : kObstacles) {
        if (!o.bar && !o.ring) continue;
        SCOPED_TRACE(o.id);
        const Entry* e = find(all, o.id);
        ASSERT_TRUE(e);
        const auto layers = drawn(*e);
        ASSERT_EQ(layers.size(), 2u);
        if (o.bar) {
            int widest = 0;
            for (int y = kRunLine - 75; y <= kRunLine - 40; ++y) {
                int run = 0;
                for (int x = 0; x < e->width; ++x)
                    run += alphaOf(layers[0].at(x, y)) >= 128;
                widest = std::max(widest, run);
            }
            EXPECT_GE(widest, e->width / 3) << "no bar across behind the dog between y 313 and 348";
        }
        if (o.ring) {
            const Box box = solidBox(layers);
            const Mask m = mask(layers, box);
            // openings: see-through pieces that do not reach the edge of the obstacle
            std::vector<Box> holes;
            for (const auto& p : pieces(box, [&](int x, int y) { return !m(x, y); })) {
                const Box b = around(p);
                if (b.x1 > box.x1 && b.y1 > box.y1 && b.x2 < box.x2 && b.y2 < box.y2) holes.push_back(b);
            }
            ASSERT_FALSE(holes.empty()) << "the ring is not closed";
            const Box hole = *std::max_element(holes.begin(), holes.end(), [](const Box& a, const Box& b) {
                return (a.y2 - a.y1) < (b.y2 - b.y1);
            });
            SCOPED_TRACE(::testing::PrintToString(hole));
            EXPECT_GE(hole.y2 - hole.y1, 45) << "too small for a dog";
            EXPECT_GE(hole.cy(), kDog.y1 + 15);
            EXPECT_LE(hole.cy(), kDog.y2 - 30) << "not at the height of the dog's body";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The course's ground, trees and clouds.

namespace {

struct Element {
    int id = 0;
    std::string typ, img;
    int hx = 0, hy = 0;
};

std::vector<Element> background() {
    auto cfg = loadCfgFile(kBackground);
    std::vector<Element> out;
    if (!cfg || !cfg->loaded()) {
        ADD_FAILURE() << kBackground << " does not parse";
        return out;
    }
    const int n = integer(cfg, "obiektyAgility::ilosc");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "obiektyAgility::oa" + std::to_string(i) + "::";
        Element e;
        e.id = integer(cfg, p + "id");
        e.typ = upper(text(cfg, p + "typ"));
        e.img = text(cfg, p + "img");
        EXPECT_EQ(cfgValues(cfg, p + "h").size(), 2u) << p << "h: x and y";
        e.hx = integer(cfg, p + "h", 0);
        e.hy = integer(cfg, p + "h", 1);
        out.push_back(e);
    }
    return out;
}

std::vector<Element> ofType(const std::vector<Element>& all, const std::string& typ) {
    std::vector<Element> out;
    for (const Element& e : all)
        if (e.typ == typ) out.push_back(e);
    return out;
}

PixmapRef groundTile() {
    for (const Element& e : background())
        if (e.id == kGroundId) return loadPicture(e.img);
    ADD_FAILURE() << "no element " << kGroundId;
    return nullptr;
}

bool sand(std::uint32_t p) {
    return red(p) > green(p) && green(p) > blue(p) && red(p) - blue(p) > 35 && luminance(p) > 140;
}
bool grass(std::uint32_t p) {
    return green(p) > red(p) + 12 && green(p) > blue(p) + 12;
}
bool sky(std::uint32_t p) {
    return blue(p) > red(p) + 10 && blue(p) >= green(p) && luminance(p) > 140;
}

double spread(const TPixmap& pm, const Box& box, double* meanOut = nullptr) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x) {
            const int l = luminance(pm.ReadPixel(x, y));
            sum += l;
            squares += double(l) * l;
            ++n;
        }
    const double mean = sum / n;
    if (meanOut) *meanOut = mean;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

}  // namespace

TEST(AgilityBackground, ElementsParseWithTheirPicturesAndHandles) {
    const auto all = background();
    ASSERT_FALSE(all.empty());
    std::set<int> ids;
    for (const Element& e : all) {
        SCOPED_TRACE("element " + std::to_string(e.id) + " " + e.img);
        EXPECT_GT(e.id, 0);
        EXPECT_TRUE(ids.insert(e.id).second) << "id twice";
        EXPECT_FALSE(e.typ.empty());
        EXPECT_EQ(e.img.rfind("gfx/konkursy/agility/", 0), 0u);
        PixmapRef pm = loadPicture(e.img);
        ASSERT_TRUE(pm);
        EXPECT_GE(e.hx, 0);
        EXPECT_LT(e.hx, pm->width());
        EXPECT_GE(e.hy, 0);
        EXPECT_LT(e.hy, pm->height());
    }
    EXPECT_GE(ofType(all, "DRZEWKO").size(), 4u);
    EXPECT_GE(ofType(all, "CHMURKA").size(), 3u);
    std::vector<Element> ground;
    for (const Element& e : all)
        if (e.id == kGroundId) ground.push_back(e);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_NE(ground[0].typ, "DRZEWKO");
    EXPECT_NE(ground[0].typ, "CHMURKA");
    EXPECT_EQ(ground[0].hx, 0);
    EXPECT_EQ(ground[0].hy, 0);
}

// The ground segment fills the screen's height, hides nothing behind it and joins the next copy
// without a seam: its last column continues into its first as neighbouring columns do.
TEST(AgilityGround, AnOpaqueTileThatRepeatsWithoutASeam) {
    PixmapRef pm = groundTile();
    ASSERT_TRUE(pm);
    ASSERT_EQ(pm->width(), 400);
    ASSERT_EQ(pm->height(), 600);
    int seeThrough = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 400; ++x)
            seeThrough += alphaOf(pm->ReadPixel(x, y)) < 255;
    EXPECT_EQ(seeThrough, 0);
    auto step = [&](int xa, int xb) {
        double sum = 0;
        int jumps = 0;
        for (int y = 0; y < 600; ++y) {
            const std::uint32_t a = pm->ReadPixel(xa, y), b = pm->ReadPixel(xb, y);
            const int d = std::max(
                {std::abs(red(a) - red(b)), std::abs(green(a) - green(b)), std::abs(blue(a) - blue(b))});
            sum += d;
            jumps += d > 24;
        }
        return std::pair{sum / 600, jumps};
    };
    double inside = 0;
    for (int x = 40; x < 360; x += 40)
        inside = std::max(inside, step(x, x + 1).first);
    const auto [seam, jumps] = step(399, 0);
    EXPECT_LE(seam, std::max(3.0, inside * 1.5)) << "the copies meet with a seam";
    EXPECT_LE(jumps, 12) << "rows that jump at the seam";
}

// Sky at the top, the hills where the trees stand, the field behind the dog, the sandy lane the
// dog runs on from y 380 to 430, and the lawn in front, calm where the buttons sit.
TEST(AgilityGround, TheBandsAreWhereTheScreenNeedsThem) {
    PixmapRef pm = groundTile();
    ASSERT_TRUE(pm);
    auto share = [&](int y1, int y2, bool (*kind)(std::uint32_t)) {
        int n = 0, hit = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < pm->width(); ++x, ++n)
                hit += kind(pm->ReadPixel(x, y));
        return double(hit) / n;
    };
    EXPECT_GE(share(0, 200, sky), 0.99) << "the sky is not clear";
    double top = 0, low = 0;
    spread(*pm, rect(0, 0, 400, 20), &top);
    spread(*pm, rect(0, 180, 400, 20), &low);
    EXPECT_LT(top, low) << "the sky does not lighten toward the horizon";
    EXPECT_LE(share(kTreeY - 4, kTreeY + 4, sky), 0.02) << "trees at y 271 would stand in the sky";
    EXPECT_GE(share(300, 376, grass), 0.95) << "the field behind the dog";
    EXPECT_GE(share(386, 424, sand), 0.93) << "the running lane";
    EXPECT_GE(share(440, 600, grass), 0.97) << "the lawn in front";
    std::vector<int> tops, bottoms;
    for (int x = 0; x < pm->width(); ++x) {
        int t = 340, b = 480;
        while (t < 480 && !sand(pm->ReadPixel(x, t)))
            ++t;
        while (b > 340 && !sand(pm->ReadPixel(x, b)))
            --b;
        tops.push_back(t);
        bottoms.push_back(b);
    }
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    EXPECT_NEAR(tops[tops.size() / 2], 381, 4) << "the lane's top edge";
    EXPECT_NEAR(bottoms[bottoms.size() / 2], 429, 4) << "the lane's bottom edge";
    EXPECT_LE(tops.back(), kRunLine) << "somewhere the dog's feet are off the lane";
    double mean = 0;
    EXPECT_LT(spread(*pm, rect(0, kButtonStrip.y1, 400, kButtonStrip.y2 - kButtonStrip.y1), &mean), 6)
        << "the strip under the buttons is busy";
    for (int x = 0; x < 400; x += 100) {
        double part = 0;
        spread(*pm, rect(x, kButtonStrip.y1, 100, kButtonStrip.y2 - kButtonStrip.y1), &part);
        EXPECT_NEAR(part, mean, 6) << "the button strip changes at x " << x;
    }
}

// Trees stand on the hills by the foot of their trunk, between 80 and 165 pixels tall, and hang
// nothing below it onto the field.
TEST(AgilityBackground, TreesStandByTheFootOfTheirTrunk) {
    PixmapRef ground = groundTile();
    ASSERT_TRUE(ground);
    for (const Element& e : ofType(background(), "DRZEWKO")) {
        SCOPED_TRACE(e.img);
        PixmapRef pm = loadPicture(e.img);
        ASSERT_TRUE(pm);
        const Box solid = solidBox({{pm, 0, 0}});
        SCOPED_TRACE(::testing::PrintToString(solid));
        EXPECT_GE(e.hy - solid.y1, 80) << "too small";
        EXPECT_LE(e.hy - solid.y1, 165) << "too tall";
        EXPECT_LE(solid.y2, e.hy + 2) << "hangs below its foot";
        EXPECT_GE(solid.y2, e.hy - 2) << "floats above its foot";
        for (int up : {2, 8, 14})
            EXPECT_GE(alphaOf(pm->ReadPixel(e.hx, e.hy - up)), 200u)
                << "no trunk " << up << " px above the handle";
        EXPECT_NEAR(e.hx, solid.cx(), (solid.x2 - solid.x1) / 5) << "the foot is not under the tree";
        EXPECT_GE(kTreeY - (e.hy - solid.y1), 0) << "runs off the top of the screen";
    }
}

// Clouds: soft, 80 to 200 pixels wide, handled at their centre, kept in the sky from y 10 to 140.
TEST(AgilityBackground, CloudsAreHandledAtTheirCentre) {
    for (const Element& e : ofType(background(), "CHMURKA")) {
        SCOPED_TRACE(e.img);
        PixmapRef pm = loadPicture(e.img);
        ASSERT_TRUE(pm);
        const int w = pm->width(), h = pm->height();
        const Box solid = solidBox({{pm, 0, 0}});
        EXPECT_GE(solid.x2 - solid.x1, 80);
        EXPECT_LE(solid.x2 - solid.x1, 200);
        EXPECT_NEAR(e.hx, w / 2, 2);
        EXPECT_NEAR(e.hy, h / 2, 2);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(alphaOf(pm->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
        const std::uint32_t middle = pm->ReadPixel(e.hx, e.hy);
        EXPECT_GE(alphaOf(middle), 200u);
        EXPECT_GE(luminance(middle), 200);
        EXPECT_LE(kCloudBottom + (solid.y2 - e.hy), 240) << "a low cloud reaches the hills";
        EXPECT_GE(kCloudTop - (e.hy - solid.y1), -(solid.y2 - solid.y1) / 2)
            << "a high cloud is mostly off the screen";
    }
}

// ---------------------------------------------------------------------------------------------
// The obstacle buttons and the ring over the coming one.

namespace {

std::vector<std::shared_ptr<TButton>> obstacleButtons(const GuiRef& gui) {
    std::vector<std::shared_ptr<TButton>> out;
    for (const Obstacle& o : kObstacles) {
        auto b = std::dynamic_pointer_cast<TButton>(gui->getItem(o.button));
        EXPECT_TRUE(b && b->_image) << o.button;
        if (b && b->_image) out.push_back(b);
    }
    return out;
}

}  // namespace

TEST(AgilityGui, FourRoundBadgesAnsweringTheObstacles) {
    ASSERT_TRUE(isFile(kGuiFile));
    std::set<std::string> ids;
    for (const Block& b : guiBlocks(kGuiFile)) {
        SCOPED_TRACE(b.kind + " " + b.id);
        ASSERT_EQ(b.kind, "BUTTON");
        EXPECT_TRUE(ids.insert(upper(b.id)).second);
        EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        const std::string gfx = entryString(b.entries, "GFX");
        EXPECT_EQ(gfx.rfind("gfx/gui/konkursAgility/", 0), 0u) << gfx;
        PixmapRef pm = loadPicture(gfx);
        ASSERT_TRUE(pm);
        const int w = pm->width(), h = pm->height();
        EXPECT_NEAR(w, 64, 4);
        EXPECT_NEAR(h, 64, 4);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(alphaOf(pm->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
        EXPECT_GE(alphaOf(pm->ReadPixel(w / 2, h / 2)), 250u) << "the badge's face";
        int outline = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                outline += outlineBrown(pm->ReadPixel(x, y));
        EXPECT_GT(outline, w * h / 50) << "no soft dark-brown line";
    }
    std::set<std::string> want;
    const auto all = catalogue();
    for (const Obstacle& o : kObstacles) {
        want.insert(upper(o.button));
        EXPECT_TRUE(find(all, o.id)) << o.button << " answers " << o.id << ", which the catalogue lacks";
    }
    EXPECT_EQ(ids, want);
}

// The buttons sit in the calm strip under the lane, apart from each other even when they grow
// under the pointer, and clear of the dog and of the obstacles it runs past.
TEST(AgilityGui, TheButtonsSitInARowUnderTheLane) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(kGuiFile);
    ASSERT_TRUE(gui);
    const auto buttons = obstacleButtons(gui);
    ASSERT_EQ(buttons.size(), kObstacles.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Box box = grown(*buttons[i]);
        SCOPED_TRACE(buttons[i]->_id + " " + ::testing::PrintToString(box));
        EXPECT_TRUE(box.inside(kScreen, 4));
        EXPECT_TRUE(box.inside(kButtonStrip)) << "not in the calm strip";
        EXPECT_FALSE(box.meets(kDog));
        EXPECT_GE(box.y1, kObstacleY + 20) << "covers the running lane";
        EXPECT_NEAR(buttons[i]->dim.y, buttons[0]->dim.y, 1) << "not in one row";
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(box.meets(grown(*buttons[j]))) << "overlaps " << buttons[j]->_id;
    }
}

// The ring is drawn centred on a button: bigger than the button even when it grows, open in the
// middle so the badge shows, yellow and closed all round, and clear of the neighbouring buttons.
TEST(AgilityGui, TheRingFramesAButtonAndNoOther) {
    PixmapRef ring = loadPicture(kRing);
    ASSERT_TRUE(ring);
    const int w = ring->width(), h = ring->height();
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    EXPECT_GE(w, 76);
    EXPECT_GE(h, 76);
    EXPECT_LE(w, 100);
    EXPECT_LE(h, 100);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_LT(alphaOf(ring->ReadPixel(x, y)), 16u) << "corner " << x << "," << y;
    int covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x - cx, y - cy) < kBadgeRadius) covered += alphaOf(ring->ReadPixel(x, y)) >= 16;
    EXPECT_EQ(covered, 0) << "the middle is not open over the badge";
    for (int k = 0; k < 48; ++k) {
        const double a = k * 3.14159265358979 / 24;
        std::uint32_t best = 0;
        for (double r = kBadgeRadius; r < std::min(w, h) / 2.0; r += 0.5) {
            const std::uint32_t p = ring->ReadPixel(static_cast<int>(std::lround(cx + r * std::cos(a))),
                                                    static_cast<int>(std::lround(cy + r * std::sin(a))));
            if (alphaOf(p) > alphaOf(best)) best = p;
        }
        EXPECT_GE(alphaOf(best), 230u) << "a gap in the ring at angle " << k * 7.5;
        EXPECT_TRUE(red(best) > 200 && green(best) > 160 && blue(best) < 170)
            << "not yellow at angle " << k * 7.5;
    }
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(kGuiFile);
    ASSERT_TRUE(gui);
    const auto buttons = obstacleButtons(gui);
    for (const auto& b : buttons) {
        const Box over = rect(static_cast<int>(b->dim.x) - w / 2, static_cast<int>(b->dim.y) - h / 2, w, h);
        const Box own = grown(*b);
        SCOPED_TRACE(b->_id + " " + ::testing::PrintToString(over));
        EXPECT_TRUE(over.inside(kScreen));
        EXPECT_TRUE(own.inside(over)) << "the ring is smaller than the grown button";
        for (const auto& other : buttons)
            if (other != b) {
                EXPECT_FALSE(over.meets(grown(*other))) << "reaches " << other->_id;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// Texts.

namespace {

std::shared_ptr<TTxtFile> obstacleTable() {
    auto cfg = loadCfgFile(kCatalogue);
    const std::string path = cfg ? cfg->getString("agility::txtFile") : "";
    EXPECT_TRUE(isFile(path)) << path;
    return loadTxtFile(path);
}

}  // namespace

TEST(AgilityTexts, EveryObstacleHasANameAndADescription) {
    const auto txt = obstacleTable();
    ASSERT_TRUE(txt);
    std::set<std::string> names;
    std::set<int> used;
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.id);
        const std::string name = txtLine(txt, e.name), opis = txtLine(txt, e.opis);
        {
            SCOPED_TRACE("name: " + name);
            expectClean(name);
            EXPECT_TRUE(names.insert(name).second) << "two obstacles of one name";
            EXPECT_EQ(name.find('.'), std::string::npos);
        }
        {
            SCOPED_TRACE("description: " + opis);
            expectClean(opis);
            EXPECT_EQ(opis.back(), '.');
            EXPECT_NE(opis, name);
        }
        EXPECT_TRUE(used.insert(e.name).second);
        EXPECT_TRUE(used.insert(e.opis).second);
    }
    EXPECT_EQ(static_cast<int>(used.size()), txt->lines()) << "lines no obstacle uses";
    // The contest's own table: the results, the help, the praise, the points and the countdown.
    const auto contest = loadTxtFile(kContestTable);
    for (int n = 4; n <= 19; ++n) {
        SCOPED_TRACE(kContestTable + ":" + std::to_string(n));
        expectClean(txtLine(contest, n));
    }
}

TEST(AgilityTexts, EveryLetterIsInBothFonts) {
    Faces faces;
    const auto txt = obstacleTable();
    ASSERT_TRUE(txt);
    for (int n = 1; n <= txt->lines(); ++n)
        for (char32_t letter : Utf8Decode(txtLine(txt, n)))
            for (const std::string& face : {kBody, kTitle})
                EXPECT_TRUE(faces.has(face, letter))
                    << "line " << n << " U+" << std::hex << static_cast<unsigned>(letter) << " in " << face;
}

// Names go on one line within 200 pixels in aklatan 20. In the shop a description is written
// justified from (520, 360), 170 wide, and must end above the price caption at y 440.
TEST(AgilityTexts, NamesAndDescriptionsFitWhereTheyAreShown) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    const auto txt = obstacleTable();
    ASSERT_TRUE(txt);
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.id);
        const std::string name = txtLine(txt, e.name), opis = txtLine(txt, e.opis);
        EXPECT_LE(widthIn(kTitle, 20, name), 200) << name;
        for (const auto& [face, size] : {std::pair{kBody, 12}, {kBody, 14}, {kTitle, 14}}) {
            SCOPED_TRACE(face + " " + std::to_string(size));
            const auto lines = paragraph(face, size, opis, 520, 360, 170, TAlign::JUSTIFY);
            ASSERT_FALSE(lines.empty());
            Box all{100000, 100000, -100000, -100000};
            for (const Box& l : lines)
                all = {std::min(all.x1, l.x1), std::min(all.y1, l.y1), std::max(all.x2, l.x2),
                       std::max(all.y2, l.y2)};
            EXPECT_LE(all.x2, 520 + 170) << ::testing::PrintToString(all);
            EXPECT_LE(all.y2, 438) << "runs into the price: " << ::testing::PrintToString(all);
        }
    }
}
