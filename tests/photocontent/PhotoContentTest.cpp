// The photo screens' content as the game folder holds it after the content build: the album
// and its full-screen viewer, the photo sale and the puzzle. Their GUIs hold the buttons the
// screens look for, in places that leave the photos and the texts free; the album's paper is
// light where the screen writes and holds a mount at each photo's place; the puzzle's board is
// framed and its selection frame leaves the piece in view; the texts fit where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

namespace fs = std::filesystem;

namespace {

const std::string kTitle = "fonts/aklatan.ttf";
const std::string kCalendar = "txt/kalendarz.txt";
const std::string kPuzzleTxt = "txt/puzzle.txt";
const Box kScreen = rect(0, 0, 800, 600);

// Lines of txt/kalendarz.txt: the calendar's own, then the album's and the sale's.
const std::set<int> kCalendarLines = {1, 2, 3, 5, 7};
constexpr int kAlbumTitle = 4, kOffer = 6, kDeleteLabel = 8, kDeleteQuestion = 9, kPuzzleLabel = 11;
// Lines of txt/puzzle.txt.
constexpr int kPuzzleTitle = 1, kPlayAgain = 2, kLeave = 3;

// The album draws four photos at 30 % (240 x 180) and under each, 5 pixels lower, the delete
// link centred at a quarter of the photo's width and the puzzle link at four fifths of it.
constexpr int kPhotoW = 240, kPhotoH = 180;
const std::pair<int, int> kSlots[4] = {{140, 65}, {480, 65}, {140, 315}, {480, 315}};

// The sale: a wood-framed window (style 1), the photo fitted into 300 x 225 round (400, 220)
// and the offer centred in 300 pixels from (250, 348) under it, one pixel between its lines.
const Box kSaleWindow = rect(175, 80, 450, 440);
const Box kSalePhoto = rect(250, 107, 300, 226);
constexpr int kOfferX = 250, kOfferY = 348, kOfferW = 300;

// The puzzle: 5 x 5 pieces of 112 x 84 from (121, 90); the title at y 5 with a black outline
// of one pixel and a shadow 5 pixels down and right.
const Box kBoard = rect(121, 90, 560, 420);
constexpr int kPieceW = 112, kPieceH = 84;

Box grow(const Box& b, int by) {
    return {b.x1 - by, b.y1 - by, b.x2 + by, b.y2 + by};
}

int heightIn(int size) {
    SetImageFont(font(kTitle, size));
    return TextHeight();
}

using Named = std::vector<std::pair<std::string, Box>>;

// What the album writes: the title and, under each photo, its two links.
Named albumTexts() {
    Named out;
    const std::string title = line(kCalendar, kAlbumTitle);
    const int tw = widthIn(kTitle, 24, title);
    out.emplace_back("the title", rect(400 - tw / 2, 25, tw, heightIn(24)));
    const std::string del = line(kCalendar, kDeleteLabel), puz = line(kCalendar, kPuzzleLabel);
    const int dw = widthIn(kTitle, 14, del), pw = widthIn(kTitle, 14, puz), h = heightIn(14);
    for (const auto& [x, y] : kSlots) {
        const std::string at = " under the photo at " + std::to_string(x) + "," + std::to_string(y);
        out.emplace_back("the delete link" + at, rect(x + kPhotoW / 4 - dw / 2, y + kPhotoH + 5, dw, h));
        out.emplace_back("the puzzle link" + at,
                         rect(static_cast<int>(x + kPhotoW / 1.25) - pw / 2, y + kPhotoH + 5, pw, h));
    }
    return out;
}

Named albumPhotos() {
    Named out;
    for (const auto& [x, y] : kSlots)
        out.emplace_back("the photo at " + std::to_string(x) + "," + std::to_string(y),
                         rect(x, y, kPhotoW, kPhotoH));
    return out;
}

std::vector<Box> offerLines() {
    return paragraph(kTitle, 14, line(kCalendar, kOffer), kOfferX, kOfferY, kOfferW, TAlign::CENTER, 1);
}

// The puzzle's title with its outline and shadow.
Box puzzleTitle() {
    const int w = widthIn(kTitle, 36, line(kPuzzleTxt, kPuzzleTitle));
    return rect(400 - w / 2 - 1, 5 - 1, w + 7, heightIn(36) + 7);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The four GUIs: the buttons the screens look for, on the screen, apart, and off what the
// screens draw themselves.

namespace {

struct GuiFile {
    std::string path;
    std::set<std::string> buttons;  // exactly these
    Box within;                     // where every button stays, as big as it grows
    std::function<Named()> clear;   // what no button may cover
    bool described;                 // every button names itself, each differently
};

std::vector<GuiFile> guiFiles() {
    return {
        {"data/gui_album.gui",
         {"prev", "next", "exit"},
         kScreen,
         [] {
             Named n = albumTexts(), p = albumPhotos();
             n.insert(n.end(), p.begin(), p.end());
             return n;
         },
         true},
        // The viewer's controls lie over the photo at the screen's edges and keep its middle free.
        {"data/gui_album_podglad.gui",
         {"prev", "next", "exit"},
         kScreen,
         [] {
             return Named{{"the photo's middle", rect(90, 90, 620, 420)}};
         },
         true},
        // Inside the window, clear of the wood battens.
        {"data/gui_sprzedazFot.gui",
         {"ok", "anuluj"},
         grow(kSaleWindow, -20),
         [] {
             Named n{{"the photo", kSalePhoto}};
             for (const Box& b : offerLines())
                 n.emplace_back("the offer", b);
             return n;
         },
         false},
        {"data/gui_puzzle.gui",
         {"EXIT"},
         kScreen,
         [] {
             return Named{{"the board and its frame", grow(kBoard, 17)}, {"the title", puzzleTitle()}};
         },
         true},
    };
}

void PrintTo(const GuiFile& g, std::ostream* os) {
    *os << g.path;
}

}  // namespace

class PhotoGuiFiles : public ::testing::TestWithParam<GuiFile> {};

TEST_P(PhotoGuiFiles, HoldTheButtonsTheScreensLookFor) {
    const GuiFile& g = GetParam();
    ASSERT_TRUE(isFile(g.path));
    std::set<std::string> ids, descriptions;
    for (const Block& b : guiBlocks(g.path)) {
        SCOPED_TRACE(g.path + ": " + b.kind + " " + b.id);
        EXPECT_EQ(b.kind, "BUTTON") << "the screens draw everything else themselves";
        EXPECT_TRUE(ids.insert(b.id).second) << "named twice";
        EXPECT_EQ(upper(entryString(b.entries, "TYP")), "SIMPLE_BUTTON");
        EXPECT_TRUE(isFile(entryString(b.entries, "GFX"))) << entryString(b.entries, "GFX");
        const TSimpleEntry* d = findEntry(b.entries, "DESCRIPTION");
        EXPECT_TRUE(d || !g.described) << "says nothing when hovered";
        if (!d) continue;
        const std::string text = resolveText(d->_value);
        EXPECT_FALSE(text.empty()) << d->_value;
        EXPECT_NE(text, kBeyond) << d->_value;
        EXPECT_TRUE(descriptions.insert(text).second) << "says the same as another button: " << text;
    }
    EXPECT_EQ(ids, g.buttons);
}

TEST_P(PhotoGuiFiles, ButtonsStayInPlaceApartAndOffWhatTheScreenDraws) {
    const GuiFile& g = GetParam();
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail(g.path);
    ASSERT_TRUE(gui);
    const Named clear = g.clear();
    std::vector<std::pair<std::string, Box>> placed;
    for (const auto& w : gui->_listaObiektow) {
        auto b = std::dynamic_pointer_cast<TButton>(w);
        ASSERT_TRUE(b && b->_image) << w->_id << ": not a button with a picture";
        const Box box = grown(*b);
        SCOPED_TRACE(w->_id + " " + ::testing::PrintToString(box));
        EXPECT_TRUE(box.inside(kScreen)) << "off the screen";
        EXPECT_TRUE(box.inside(g.within)) << "outside " << g.within;
        for (const auto& [what, other] : clear)
            EXPECT_FALSE(box.meets(other)) << "covers " << what << " at " << other;
        for (const auto& [id, other] : placed)
            EXPECT_FALSE(box.meets(other)) << "meets " << id;
        placed.emplace_back(w->_id, box);
    }
}

INSTANTIATE_TEST_SUITE_P(PhotoContent, PhotoGuiFiles, ::testing::ValuesIn(guiFiles()),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

namespace {

std::map<std::string, Box> buttonBoxes(const std::string& path) {
    std::map<std::string, Box> out;
    GuiRef gui = loadGuiOrFail(path);
    if (!gui) return out;
    for (const auto& w : gui->_listaObiektow)
        if (auto b = std::dynamic_pointer_cast<TButton>(w)) out[b->_id] = grown(*b);
    return out;
}

}  // namespace

// Page turns at the album's lower corners with closing between them, under the photos' links;
// in the viewer the arrows at the sides' middles and the cross in the top right corner.
TEST(PhotoLayout, ArrowsPointTheWayTheyTurn) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    auto album = buttonBoxes("data/gui_album.gui");
    ASSERT_EQ(album.size(), 3u);
    int lowestText = 0;
    for (const auto& [what, box] : albumTexts())
        lowestText = std::max(lowestText, box.y2);
    EXPECT_LT(album["prev"].cx(), 200);
    EXPECT_GT(album["next"].cx(), 600);
    EXPECT_TRUE(album["prev"].cx() < album["exit"].cx() && album["exit"].cx() < album["next"].cx());
    for (const auto& [id, box] : album)
        EXPECT_GE(box.y1, lowestText) << id << " rises among the photos";

    auto viewer = buttonBoxes("data/gui_album_podglad.gui");
    ASSERT_EQ(viewer.size(), 3u);
    EXPECT_LT(viewer["prev"].cx(), 100);
    EXPECT_GT(viewer["next"].cx(), 700);
    for (const char* id : {"prev", "next"})
        EXPECT_NEAR(viewer[id].cy(), 300, 40) << id;
    EXPECT_GT(viewer["exit"].cx(), 700);
    EXPECT_LT(viewer["exit"].cy(), 100);
}

// The sale's buttons share a row centred under the offer, accepting on the left.
TEST(PhotoLayout, SaleButtonsSitSideBySideUnderTheOffer) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    auto sale = buttonBoxes("data/gui_sprzedazFot.gui");
    ASSERT_EQ(sale.size(), 2u);
    const Box offer = around(offerLines());
    EXPECT_GE(offer.y1, kSalePhoto.y2) << "the offer runs into the photo";
    EXPECT_LT(sale["ok"].cx(), sale["anuluj"].cx());
    EXPECT_EQ(sale["ok"].cy(), sale["anuluj"].cy());
    EXPECT_NEAR((sale["ok"].cx() + sale["anuluj"].cx()) / 2, 400, 8);
    for (const auto& [id, box] : sale)
        EXPECT_GE(box.y1, offer.y2 + 4) << id << " touches the offer";
}

// Each viewer button goes from a dark, see-through disc to a white sign, so that it reads on a
// snowy photo as well as on a night one.
TEST(PhotoLayout, ViewerButtonsReadOnAnyPhoto) {
    for (const Block& b : guiBlocks("data/gui_album_podglad.gui")) {
        SCOPED_TRACE(b.id);
        PixmapRef pm = loadPicture(entryString(b.entries, "GFX"));
        if (!pm) continue;
        int dark = 0, white = 0, seen = 0;
        for (int y = 0; y < pm->height(); ++y)
            for (int x = 0; x < pm->width(); ++x) {
                const std::uint32_t p = pm->ReadPixel(x, y);
                if (alphaOf(p) < 96) continue;
                ++seen;
                const int l = luminance(p);
                dark += l < 70;
                white += l > 235 && alphaOf(p) > 230;
            }
        EXPECT_GT(dark, seen / 5) << "too little dark under the sign";
        EXPECT_GT(white, seen / 10) << "too little white";
        EXPECT_LT(alphaOf(pm->ReadPixel(pm->width() / 2 - 12, pm->height() / 2 + 12)), 250)
            << "the disc hides the photo behind it";
    }
}

// ---------------------------------------------------------------------------------------------
// The album's background.

TEST(AlbumBackground, CoversTheScreenOpaquely) {
    PixmapRef pm = loadPicture("gfx/gui/galeria/tlo_album.png");
    ASSERT_TRUE(pm);
    ASSERT_EQ(pm->width(), 800);
    ASSERT_EQ(pm->height(), 600);
    int holes = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            holes += alphaOf(pm->ReadPixel(x, y)) < 255;
    EXPECT_EQ(holes, 0);
}

// Black text goes on plain light paper: the title, every link, and the whole row under each
// photo where the links sit.
TEST(AlbumBackground, IsLightAndPlainWhereTheScreenWrites) {
    PixmapRef pm = loadPicture("gfx/gui/galeria/tlo_album.png");
    ASSERT_TRUE(pm);
    for (const auto& [what, box] : albumTexts()) {
        const Tone t = tone(*pm, {box.x1 - 3, box.y1 - 1, box.x2 + 3, box.y2 + 1});
        EXPECT_GE(t.darkest, 190) << what << " at " << box;
    }
    const int h = heightIn(14);
    for (const auto& [x, y] : kSlots) {
        const Box row = rect(x, y + kPhotoH + 5, kPhotoW, h);
        const Tone t = tone(*pm, row);
        EXPECT_GT(t.mean, 215) << "the links' row at " << row;
        EXPECT_LT(t.spread, 8) << "the links' row at " << row;
    }
}

// Each photo's place has a photo corner at each of its corners, just outside the photo and
// hidden under it, and the paper round it is light: a photo lands in its mount.
TEST(AlbumBackground, HoldsAMountWhereEachPhotoGoes) {
    PixmapRef pm = loadPicture("gfx/gui/galeria/tlo_album.png");
    ASSERT_TRUE(pm);
    for (const auto& [x, y] : kSlots) {
        SCOPED_TRACE("the photo at " + std::to_string(x) + "," + std::to_string(y));
        const int left = x - 1, right = x + kPhotoW, top = y - 1, bottom = y + kPhotoH;
        for (auto [cx, cy, dx, dy] : {std::tuple{left, top, -1, -1}, std::tuple{right, top, 1, -1},
                                      std::tuple{left, bottom, -1, 1}, std::tuple{right, bottom, 1, 1}}) {
            // Just outside the corner, the photo corner is dark; a little further, light paper.
            const int near = luminance(pm->ReadPixel(cx + 2 * dx, cy + 2 * dy));
            const int far = luminance(pm->ReadPixel(cx + 10 * dx, cy + 10 * dy));
            EXPECT_LT(near, 110) << "no photo corner at " << cx << "," << cy;
            EXPECT_GT(far, 190) << "the corner at " << cx << "," << cy << " spreads too far";
        }
        // Between the corners the edges are light: the corners hold only the corners.
        for (auto [px, py] : {std::pair{x + kPhotoW / 2, top - 2},
                              {x + kPhotoW / 2, bottom + 2},
                              {left - 2, y + kPhotoH / 2},
                              {right + 2, y + kPhotoH / 2}})
            EXPECT_GT(luminance(pm->ReadPixel(px, py)), 190) << "at " << px << "," << py;
    }
}

// ---------------------------------------------------------------------------------------------
// The puzzle's meadow and its selection frame.

namespace {

// The points of a box's outline, every `step` pixels.
std::vector<std::pair<int, int>> outline(const Box& b, int step) {
    std::vector<std::pair<int, int>> out;
    for (int x = b.x1; x < b.x2; x += step)
        out.push_back({x, b.y1}), out.push_back({x, b.y2 - 1});
    for (int y = b.y1; y < b.y2; y += step)
        out.push_back({b.x1, y}), out.push_back({b.x2 - 1, y});
    return out;
}

}  // namespace

TEST(PuzzleMeadow, IsAScreenWideBackground) {
    PixmapRef pm = loadPicture("gfx/gui/puzzle/laka.jpg");
    ASSERT_TRUE(pm);
    EXPECT_EQ(pm->width(), 800);
    EXPECT_EQ(pm->height(), 600);
}

// A wooden frame runs all round the board, a dark lip lies between it and the pieces, and the
// meadow beside the board is green: the board stands out of the picture.
TEST(PuzzleMeadow, FramesTheBoardInWood) {
    PixmapRef pm = loadPicture("gfx/gui/puzzle/laka.jpg");
    ASSERT_TRUE(pm);
    int notWood = 0;
    for (auto [x, y] : outline(grow(kBoard, 9), 4)) {
        const std::uint32_t p = pm->ReadPixel(x, y);
        const bool wood = red(p) > green(p) + 12 && green(p) > blue(p);
        if (!wood && ++notWood <= 5) ADD_FAILURE() << "no wood at " << x << "," << y;
    }
    const Tone lipTop = tone(*pm, {kBoard.x1, kBoard.y1 - 3, kBoard.x2, kBoard.y1 - 1});
    const Tone lipLeft = tone(*pm, {kBoard.x1 - 3, kBoard.y1, kBoard.x1 - 1, kBoard.y2});
    const Tone frame = tone(*pm, {kBoard.x1 - 14, kBoard.y1, kBoard.x1 - 7, kBoard.y2});
    EXPECT_LT(lipTop.mean, frame.mean - 40);
    EXPECT_LT(lipLeft.mean, frame.mean - 40);
    for (const Box& meadow : {rect(0, 300, 90, 120), rect(705, 470, 95, 130)}) {
        double r = 0, g = 0, n = 0;
        for (int y = meadow.y1; y < meadow.y2; ++y)
            for (int x = meadow.x1; x < meadow.x2; ++x)
                r += red(pm->ReadPixel(x, y)), g += green(pm->ReadPixel(x, y)), ++n;
        EXPECT_GT(g / n, r / n + 30) << "the meadow at " << meadow << " is not green";
    }
}

// The yellow title with its black outline goes on a plain sky.
TEST(PuzzleMeadow, KeepsTheSkyPlainBehindTheTitle) {
    PixmapRef pm = loadPicture("gfx/gui/puzzle/laka.jpg");
    ASSERT_TRUE(pm);
    const Box title = puzzleTitle();
    EXPECT_TRUE(title.inside(kScreen)) << title;
    EXPECT_LE(title.y2, kBoard.y1 - 17) << "the title reaches the board's frame";
    const Tone t = tone(*pm, title);
    EXPECT_LT(t.spread, 10) << title;
}

// Drawn centred on the picked piece: clear over the piece, a solid rim all round just outside
// it, and as much frame on one side as on the other.
TEST(PuzzleFrame, RingsThePieceAndLeavesItInView) {
    PixmapRef pm = loadPicture("gfx/gui/puzzle/ramka.png");
    ASSERT_TRUE(pm);
    const int w = pm->width(), h = pm->height();
    ASSERT_GE(w, kPieceW + 8);
    ASSERT_GE(h, kPieceH + 8);
    EXPECT_LE(w, kPieceW + 30);
    EXPECT_LE(h, kPieceH + 30);
    // The piece as the frame lies over it: the frame's middle on the piece's middle.
    const Box piece = rect(w / 2 - kPieceW / 2, h / 2 - kPieceH / 2, kPieceW, kPieceH);
    int covered = 0;
    const Box middle = grow(piece, -3);
    for (int y = middle.y1; y < middle.y2; ++y)
        for (int x = middle.x1; x < middle.x2; ++x)
            covered += alphaOf(pm->ReadPixel(x, y)) > 8;
    EXPECT_EQ(covered, 0) << "the frame covers the piece";
    int gaps = 0;
    const Box rim = grow(piece, 3);
    for (auto [x, y] : outline(rim, 2)) {
        const bool corner = (x < rim.x1 + 10 || x >= rim.x2 - 10) && (y < rim.y1 + 10 || y >= rim.y2 - 10);
        if (!corner && alphaOf(pm->ReadPixel(x, y)) < 200 && ++gaps <= 5)
            ADD_FAILURE() << "the rim is not solid at " << x << "," << y;
    }
    auto firstSolid = [&](int x, int y, int dx, int dy) {
        int steps = 0;
        while (x >= 0 && y >= 0 && x < w && y < h && alphaOf(pm->ReadPixel(x, y)) < 200)
            x += dx, y += dy, ++steps;
        return steps;
    };
    EXPECT_NEAR(firstSolid(0, h / 2, 1, 0), firstSolid(w - 1, h / 2, -1, 0), 1) << "leans left or right";
    EXPECT_NEAR(firstSolid(w / 2, 0, 0, 1), firstSolid(w / 2, h - 1, 0, -1), 1) << "leans up or down";
}

// ---------------------------------------------------------------------------------------------
// Texts.

namespace {

struct Table {
    std::string path;
    std::vector<int> used;  // read by the photo screens, tooltips included
};

const std::vector<Table> kTables = {
    {kCalendar, {kAlbumTitle, kOffer, kDeleteLabel, kDeleteQuestion, kPuzzleLabel, 17, 18, 19, 20, 21, 22}},
    {kPuzzleTxt, {kPuzzleTitle, kPlayAgain, kLeave, 4}},
};

void PrintTo(const Table& t, std::ostream* os) {
    *os << t.path;
}

}  // namespace

class PhotoTexts : public ::testing::TestWithParam<Table> {};

TEST_P(PhotoTexts, AreCleanTextInTheGamesFonts) {
    const Table& t = GetParam();
    ASSERT_TRUE(isFile(t.path));
    const FontRef faces[] = {font(kTitle, 14), LoadImageFont("fonts/bluehigh.ttf", 12)};
    for (const FontRef& f : faces)
        ASSERT_TRUE(f);
    for (int n : t.used) {
        const std::string text = line(t.path, n);
        SCOPED_TRACE(t.path + ":" + std::to_string(n) + " \"" + text + "\"");
        ASSERT_NE(text, kBeyond);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text, Trim(text));
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_EQ(text.find_first_of("\r\t#"), std::string::npos);
        for (char32_t letter : Utf8Decode(text))
            for (const FontRef& f : faces)
                EXPECT_TRUE(FontHasGlyph(f, letter)) << "U+" << std::hex << static_cast<unsigned>(letter);
    }
}

INSTANTIATE_TEST_SUITE_P(PhotoContent, PhotoTexts, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// One-line texts across their places; the two links under a photo apart and under the photo.
TEST(PhotoTextFit, SingleLinesFitTheirPlaces) {
    ASSERT_TRUE(font(kTitle, 14) && font(kTitle, 24) && font(kTitle, 36));
    struct Fit {
        std::string file;
        int n, size, width;
    };
    for (const Fit& f : {Fit{kCalendar, kAlbumTitle, 24, 700}, Fit{kCalendar, kDeleteLabel, 14, 110},
                         Fit{kCalendar, kPuzzleLabel, 14, 110}, Fit{kPuzzleTxt, kPuzzleTitle, 36, 700}})
        EXPECT_LE(widthIn(kTitle, f.size, line(f.file, f.n)), f.width) << f.file << ":" << f.n;
    const Named texts = albumTexts();
    for (size_t k = 1; k + 1 < texts.size(); k += 2) {
        const Box& del = texts[k].second;
        const Box& puz = texts[k + 1].second;
        EXPECT_LE(del.x2 + 8, puz.x1) << texts[k].first << " runs into the puzzle link";
        const auto& [x, y] = kSlots[k / 2];
        EXPECT_TRUE(del.x1 >= x && puz.x2 <= x + kPhotoW) << texts[k].first << " wider than the photo";
    }
}

// The offer wraps into at most three lines under the sale's photo.
TEST(PhotoTextFit, TheOfferTakesAtMostThreeLines) {
    ASSERT_TRUE(font(kTitle, 14));
    const auto lines = offerLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 3u);
    for (const Box& b : lines)
        EXPECT_TRUE(b.x1 >= kOfferX && b.x2 <= kOfferX + kOfferW) << b;
}

// The questions go into the yes/no window's text, justified in the font the screen passes:
// every line inside the window and above its buttons.
TEST(PhotoTextFit, QuestionsFitTheYesNoWindow) {
    if (!openGraphics()) GTEST_SKIP() << "no headless graphics";
    GuiRef gui = loadGuiOrFail("data/gui_yesOrNo.gui");
    ASSERT_TRUE(gui);
    auto text = gui->getItemAs<TText>("tekst");
    auto yes = gui->getItemAs<TButton>("yes");
    auto no = gui->getItemAs<TButton>("no");
    ASSERT_TRUE(text && yes && no);
    const Box window = rect(200, 200, 400, 200);
    const int buttonsTop = std::min(grown(*yes).y1, grown(*no).y1);
    struct Question {
        std::string file;
        int n, size;
    };
    for (const Question& q : {Question{kCalendar, kDeleteQuestion, 14}, Question{kPuzzleTxt, kPlayAgain, 24},
                              Question{kPuzzleTxt, kLeave, 24}}) {
        SCOPED_TRACE(q.file + ":" + std::to_string(q.n));
        const auto lines = paragraph(kTitle, q.size, line(q.file, q.n), static_cast<int>(text->dim.x),
                                     static_cast<int>(text->dim.y), static_cast<int>(text->dim.w),
                                     TAlign::JUSTIFY, static_cast<int>(text->_adW));
        ASSERT_FALSE(lines.empty());
        const Box all = around(lines);
        EXPECT_TRUE(all.inside(window, 12)) << all;
        EXPECT_LE(all.y2 + 4, buttonsTop) << "the question runs into the buttons: " << all;
    }
}

// The calendar's buttons describe themselves with lines no screen draws as a text of its own.
TEST(PhotoTextFit, CalendarDescriptionsKeepOffTheScreensLines) {
    std::set<int> drawn = kCalendarLines;
    drawn.insert({kAlbumTitle, kOffer, kDeleteLabel, kDeleteQuestion, kPuzzleLabel});
    for (const Block& b : guiBlocks("data/gui_kalendarz.gui")) {
        const TSimpleEntry* d = findEntry(b.entries, "DESCRIPTION");
        if (!d) continue;
        const std::string& ref = d->_value;
        const auto bar = ref.find('|');
        ASSERT_NE(bar, std::string::npos) << ref;
        EXPECT_EQ(ref.substr(1, bar - 1), kCalendar);
        const int n = std::atoi(ref.c_str() + bar + 1);
        EXPECT_FALSE(drawn.count(n)) << b.id << " shows line " << n << ", \"" << line(kCalendar, n) << "\"";
        EXPECT_NE(line(kCalendar, n), kBeyond) << b.id;
    }
}
