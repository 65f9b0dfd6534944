/*
 * Drives the 2D graphics layer through a real headless OpenGL context from GraphicsTest. Before
 * each test the fixture resets colour, blend, alpha, scale, rotation, viewport and input, and
 * clears the 800 x 600 frame to black. Results are read back as exact pixel colours or ink boxes
 * through rgbAt, GrabPixmap and inkBox. Table-driven suites cover blend arithmetic, image
 * placement and pointer mapping through the letterbox. Other tests cover primitives, image flags,
 * texture lifetime across context loss and mode switches, and input events pushed onto SDL's queue
 * and taken in by PollSystem.
 */
#include <GL/glew.h>
#include <SDL.h>

#include <functional>

#include "GraphicsFixture.h"
#include "TestPaths.h"
#include "platform/Clock.h"
#include "platform/GraphicsInternal.h"
#include "platform/Image.h"
#include "platform/Letterbox.h"

namespace {

// --- Blend modes -----------------------------------------------------------

struct BlendCase {
    const char* name;
    // The mode number passed to SetBlend. Going by the case names below: 1 mask, 2 solid, 3 alpha,
    // 4 light, 5 shade.
    int blend;
    float alpha;
    int r, g, b;  // expected over a (100, 100, 100) background when drawing (200, 50, 0)
};

// Lets gtest print a failing case by its name instead of raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendModes : public GraphicsTest, public ::testing::WithParamInterface<BlendCase> {};

// The grey square is drawn under the solid mode left by SetUp. The case's colour is then drawn
// over its centre, so (100, 100) shows the blend and (10, 10) only the grey.
TEST_P(BlendModes, RectOverGreyGivesExpectedPixel) {
    const BlendCase& c = GetParam();
    SetColor(100, 100, 100);
    DrawRect(0, 0, 200, 200);
    SetBlend(c.blend);
    EXPECT_EQ(GetBlend(), c.blend);
    SetAlpha(c.alpha);
    SetColor(200, 50, 0);
    DrawRect(50, 50, 100, 100);
    std::uint32_t rgb = rgbAt(100, 100);
    EXPECT_TRUE(near(rgb, c.r, c.g, c.b)) << c.name << ": got " << hex(rgb);
    EXPECT_EQ(rgbAt(10, 10), 0x646464u) << "outside the rect";
}

// Worked values over grey 100: alpha 0.5 gives 0.5×200+0.5×100 = 150, 75 and 50. Light adds colour
// × alpha, giving 100+100 = 200, 125 and 100; at alpha 1 it gives 300, held at 255, then 150 and
// 100. Shade multiplies by 100/255: 200 → 78, 50 → 20, 0 → 0. Mask draws fully at alpha 0.5 or
// above and not at all below it. Cases are named by index because gtest test names allow only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BlendTable, BlendModes,
                         ::testing::Values(BlendCase{"solid ignores alpha", 2, 0.3f, 200, 50, 0},
                                           BlendCase{"mask draws from alpha 0.5", 1, 0.6f, 200, 50, 0},
                                           BlendCase{"mask drops below alpha 0.5", 1, 0.4f, 100, 100, 100},
                                           BlendCase{"alpha mixes", 3, 0.5f, 150, 75, 50},
                                           BlendCase{"alpha 1 covers", 3, 1.0f, 200, 50, 0},
                                           BlendCase{"alpha 0 leaves", 3, 0.0f, 100, 100, 100},
                                           BlendCase{"light adds", 4, 0.5f, 200, 125, 100},
                                           BlendCase{"light saturates", 4, 1.0f, 255, 150, 100},
                                           BlendCase{"shade multiplies", 5, 1.0f, 78, 20, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GraphicsTest, StateSettersReadBack) {
    // Components are held to 0..255, so 300 reads back as 255 and -5 as 0.
    SetColor(300, -5, 17);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 17);
    SetAlpha(1.5f);
    EXPECT_EQ(GetAlpha(), 1.0f);
    SetBlend(3);
    SetBlend(9);  // unknown modes leave the mode alone
    EXPECT_EQ(GetBlend(), 3);
    SetScale(2, 0.5f);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 0.5f);
    SetRotation(45);
    EXPECT_EQ(GetRotation(), 45);
}

// --- Primitives ------------------------------------------------------------

TEST_F(GraphicsTest, RectCoversExactlyItsPixels) {
    // A w × h rect at (x, y) covers x..x+w-1 and y..y+h-1, here 10..39 by 20..59. Each check
    // probes one pixel past an edge.
    SetColor(0, 255, 0);
    DrawRect(10, 20, 30, 40);
    EXPECT_EQ(rgbAt(10, 20), 0x00FF00u);
    EXPECT_EQ(rgbAt(39, 59), 0x00FF00u);
    EXPECT_EQ(rgbAt(9, 20), 0u);
    EXPECT_EQ(rgbAt(40, 20), 0u);
    EXPECT_EQ(rgbAt(10, 19), 0u);
    EXPECT_EQ(rgbAt(10, 60), 0u);
}

// The horizontal line leaves y 302 untouched. The oval fills its 100..159 by 100..139 box as an
// ellipse, so the box corner at (101, 101) stays black while a point just inside the top edge on
// the centre line is filled.
TEST_F(GraphicsTest, LineAndOvalDrawInTheCurrentColour) {
    SetColor(255, 0, 0);
    DrawLine(10, 300, 60, 300);
    EXPECT_EQ(rgbAt(30, 300), 0xFF0000u);
    EXPECT_EQ(rgbAt(30, 302), 0u);
    DrawLine(400, 10, 400, 50);
    EXPECT_EQ(rgbAt(400, 30), 0xFF0000u);

    SetColor(0, 0, 255);
    DrawOval(100, 100, 60, 40);
    EXPECT_EQ(rgbAt(130, 120), 0x0000FFu) << "centre";
    EXPECT_EQ(rgbAt(101, 101), 0u) << "corner of the bounding box";
    EXPECT_EQ(rgbAt(130, 102), 0x0000FFu) << "near the top edge";
    EXPECT_EQ(rgbAt(130, 141), 0u) << "below";
}

// Cls ignores the viewport and clears the whole frame.
TEST_F(GraphicsTest, ClsClearsTheWholeFrameToBlack) {
    SetColor(255, 255, 255);
    DrawRect(0, 0, 800, 600);
    SetViewport(10, 10, 20, 20);
    Cls();
    SetViewport(0, 0, 800, 600);
    EXPECT_EQ(rgbAt(0, 0), 0u);
    EXPECT_EQ(rgbAt(15, 15), 0u);
    EXPECT_EQ(rgbAt(799, 599), 0u);
}

// A 50 × 40 viewport at (100, 150) lets through only 100..149 by 150..189; each negative check
// sits one pixel outside a side.
TEST_F(GraphicsTest, ViewportClipsDrawing) {
    SetViewport(100, 150, 50, 40);
    SetColor(255, 255, 0);
    DrawRect(0, 0, 800, 600);
    SetViewport(0, 0, 800, 600);
    EXPECT_EQ(rgbAt(100, 150), 0xFFFF00u);
    EXPECT_EQ(rgbAt(149, 189), 0xFFFF00u);
    EXPECT_EQ(rgbAt(99, 150), 0u);
    EXPECT_EQ(rgbAt(100, 149), 0u);
    EXPECT_EQ(rgbAt(150, 170), 0u);
    EXPECT_EQ(rgbAt(120, 190), 0u);
    // Lifted again: the whole frame.
    DrawRect(0, 0, 800, 600);
    EXPECT_EQ(rgbAt(0, 0), 0xFFFF00u);
}

// --- Images ----------------------------------------------------------------

TEST_F(GraphicsTest, DefaultImageFlagsAreMaskedAndFiltered) {
    // With no flags argument, LoadImage uses masked and filtered. -1 is stored as 3 and 0 as no
    // flags. An empty pixmap or a missing file gives a null image.
    auto pm = solidPixmap(4, 4, 0xFF808080);
    EXPECT_EQ(LoadImage(*pm)->flags, MASKEDIMAGE | FILTEREDIMAGE);
    EXPECT_EQ(LoadImage(*pm, -1)->flags, 3);
    EXPECT_EQ(LoadImage(*pm, 0)->flags, 0);
    EXPECT_FALSE(LoadImage(TPixmap()));
    EXPECT_FALSE(LoadImage(tmpPath("missing.png")));
}

// Filtering selects linear sampling, and mipmapping switches the minifying filter to a mipmap
// variant.
TEST_F(GraphicsTest, ImageFlagsSelectFilteringAndMipmaps) {
    auto pm = solidPixmap(8, 8, 0xFF808080);
    struct {
        int flags;
        GLint mag, min;
    } table[] = {{0, GL_NEAREST, GL_NEAREST},
                 {FILTEREDIMAGE, GL_LINEAR, GL_LINEAR},
                 {MIPMAPPEDIMAGE, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
                 {FILTEREDIMAGE | MIPMAPPEDIMAGE, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
    for (const auto& row : table) {
        ImageRef image = LoadImage(*pm, row.flags);
        ASSERT_TRUE(image);
        ASSERT_NE(image->frames[0].texture, 0u);
        // glGetTexParameteriv reads from the texture bound to the target, so each image's texture
        // is bound first.
        glBindTexture(GL_TEXTURE_2D, image->frames[0].texture);
        GLint mag = 0, min = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        EXPECT_EQ(mag, row.mag) << "flags " << row.flags;
        EXPECT_EQ(min, row.min) << "flags " << row.flags;
    }
}

// A filtered picture drawn at its own size on whole pixels shows its pixels as
// they are; moved by half a pixel or scaled it is still filtered, whichever way
// it was drawn before.
TEST_F(GraphicsTest, FilteredImagesShowTheirOwnPixelsAtTheirSizeAndBlendOtherwise) {
    // Neighbouring pixels differ sharply; the blue byte alternates between 0x10 and 0xF0. Any
    // filtering blend therefore changes values and makes exactAt fail.
    TPixmap pm(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pm.WritePixel(x, y,
                          0xFF000000u | ((x * 53 + y * 17) % 256) << 16 | ((x * y * 7) % 256) << 8 |
                              (((x + y) % 2) ? 0xF0u : 0x10u));
    // Compares a 16 × 16 grab at (left, top) with the source, ignoring alpha.
    const auto exactAt = [&](int left, int top) {
        PixmapRef grab = GrabPixmap(left, top, 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((grab->ReadPixel(x, y) & 0xFFFFFF) != (pm.ReadPixel(x, y) & 0xFFFFFF)) return false;
        return true;
    };
    for (int flags : {FILTEREDIMAGE, FILTEREDIMAGE | MIPMAPPEDIMAGE}) {
        ImageRef image = LoadImage(pm, flags);
        // With the handle at (8, 8), the top-left lands at draw point minus 8, which is how left
        // and top are computed below.
        SetImageHandle(image.get(), 8, 8);
        struct {
            float x, y, scale;
            bool exact;
        } draws[] = {{108, 108, 1, true},     {208.5f, 108, 1, false}, {108, 108, 1, true},
                     {308, 108, 2, false},    {108, 108, 1, true},     {208, 208.5f, 1, false},
                     {308.5f, 308, 1, false}, {108, 108, 1, true}};
        // Exact and inexact draws alternate, so a filter choice carried over from the previous
        // draw would fail the next exact or blended check.
        for (const auto& d : draws) {
            Cls();
            SetScale(d.scale, d.scale);
            DrawImage(image.get(), d.x, d.y);
            SetScale(1, 1);
            // The cast truncates: 208.5 gives left 200, while the image actually straddles pixels
            // 200.5..216.5, so the grab cannot match.
            const int left = static_cast<int>(d.x) - 8, top = static_cast<int>(d.y) - 8;
            EXPECT_EQ(exactAt(left, top), d.exact)
                << "flags " << flags << " at " << d.x << ", " << d.y << " scale " << d.scale;
        }
        // A part of it, at its size on whole pixels and stretched.
        Cls();
        // Source and destination are both 16 × 16 on whole pixels, so the result is exact. The 24
        // × 24 stretch below must blend.
        DrawSubImageRect(image.get(), 100, 100, 16, 16, 0, 0, 16, 16);
        EXPECT_TRUE(exactAt(100, 100)) << "flags " << flags;
        Cls();
        DrawSubImageRect(image.get(), 100, 100, 24, 24, 0, 0, 16, 16);
        EXPECT_FALSE(exactAt(100, 100)) << "flags " << flags;
    }
}

// Scaled 10×, image pixel 0 covers frame x 10..19 and pixel 1 covers 20..29. (15, 15) therefore
// tests pure black and (25, 15) tests near-black, over green, under both mask and alpha blending.
TEST_F(GraphicsTest, MaskedImageLetsBlackThrough) {
    TPixmap pm(2, 1);
    pm.WritePixel(0, 0, 0xFF000000);  // exactly black
    pm.WritePixel(1, 0, 0xFF010000);  // nearly black stays
    for (int flags : {MASKEDIMAGE, 0}) {
        ImageRef image = LoadImage(pm, flags);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->pixmaps.size(), 1u);
        bool masked = flags & MASKEDIMAGE;
        // The top byte is alpha: masking makes pure black fully clear, while every other pixel
        // stays at 255.
        EXPECT_EQ(image->pixmaps[0]->ReadPixel(0, 0) >> 24, masked ? 0u : 255u);
        EXPECT_EQ(image->pixmaps[0]->ReadPixel(1, 0) >> 24, 255u);
        for (int blend : {1, 3}) {
            Cls();
            SetBlend(2);
            SetColor(0, 200, 0);
            DrawRect(0, 0, 100, 100);
            SetColor(255, 255, 255);
            SetBlend(blend);
            SetScale(10, 10);
            DrawImage(image, 10, 10);
            SetScale(1, 1);
            EXPECT_EQ(rgbAt(15, 15), masked ? 0x00C800u : 0u) << "flags " << flags << " blend " << blend;
            EXPECT_EQ(rgbAt(25, 15), 0x010000u) << "flags " << flags << " blend " << blend;
        }
    }
}

// Colour multiplies a white image, giving (255, 128, 0). Blue at alpha 0.5 over that gives 127.5 →
// 127, 64 and 128. A null image or the missing frame 1 must leave that pixel unchanged.
TEST_F(GraphicsTest, ImageIsTintedByColourAndAlpha) {
    ImageRef image = LoadImage(*solidPixmap(10, 10, 0xFFFFFFFF), 0);
    SetColor(255, 128, 0);
    DrawImage(image, 0, 0);
    EXPECT_TRUE(near(rgbAt(5, 5), 255, 128, 0, 1)) << hex(rgbAt(5, 5));
    SetBlend(3);
    SetAlpha(0.5f);
    SetColor(0, 0, 255);
    DrawImage(image, 0, 0);
    EXPECT_TRUE(near(rgbAt(5, 5), 127, 64, 128)) << hex(rgbAt(5, 5));
    DrawImage(ImageRef(), 0, 0);  // nothing happens
    DrawImage(image, 0, 0, 1);    // no such frame
    EXPECT_TRUE(near(rgbAt(5, 5), 127, 64, 128));
}

// Drawn at no alpha, pictures and shapes change nothing under the blends that
// weigh by alpha or test it; solid drawing and multiplying ignore alpha.
TEST_F(GraphicsTest, NothingDrawnAtZeroAlphaUnderTheAlphaBlends) {
    // Grey at alpha 0 is drawn over red (200, 40, 40). Only solid (2), which ignores alpha, and
    // shade (5), which multiplies 200 by 128/255, may change the pixel.
    ImageRef image = LoadImage(*solidPixmap(10, 10, 0xFF808080), 0);
    const struct {
        int blend;
        bool changes;
    } blends[] = {{1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
    // Every draw covers (15, 15): the 10 × 10 image and rect at (10, 10), the oval centred there,
    // and the line along y 15.
    const std::function<void()> draws[] = {
        [&] { DrawImage(image, 10, 10); },
        [&] { DrawSubImageRect(image.get(), 10, 10, 10, 10, 0, 0, 10, 10); },
        [] { DrawRect(10, 10, 10, 10); }, [] { DrawOval(10, 10, 10, 10); }, [] { DrawLine(10, 15, 20, 15); }};
    for (const auto& b : blends)
        for (std::size_t d = 0; d < std::size(draws); ++d) {
            Cls();
            SetBlend(2);
            SetAlpha(1);
            SetColor(200, 40, 40);
            DrawRect(0, 0, 40, 40);
            SetColor(128, 128, 128);
            SetBlend(b.blend);
            SetAlpha(0);
            draws[d]();
            SetAlpha(1);
            EXPECT_EQ(rgbAt(15, 15) != 0xC82828u, b.changes) << "blend " << b.blend << " draw " << d;
        }
    SetBlend(2);
}

struct PlacementCase {
    const char* name;
    float handleX, handleY, scaleX, scaleY, rotation;
    int x0, y0, x1, y1;  // inclusive box of the drawn 20 x 10 image drawn at (100, 100)
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class ImagePlacement : public GraphicsTest, public ::testing::WithParamInterface<PlacementCase> {};

// A 20 × 10 pure-red image is drawn at (100, 100). inkBox finds the inclusive box of exactly-red
// pixels in the top-left 200 × 200 of the frame.
TEST_P(ImagePlacement, HandleScaleAndRotationActAroundTheDrawPoint) {
    const PlacementCase& c = GetParam();
    ImageRef image = LoadImage(*solidPixmap(20, 10, 0xFFFF0000), 0);
    ASSERT_TRUE(image);
    SetImageHandle(image.get(), c.handleX, c.handleY);
    SetScale(c.scaleX, c.scaleY);
    SetRotation(c.rotation);
    DrawImage(image, 100, 100);
    PixmapRef pm = GrabPixmap(0, 0, 200, 200);
    int x0, y0, x1, y1;
    ASSERT_TRUE(inkBox(
        *pm, [](std::uint32_t rgb) { return rgb == 0xFF0000; }, x0, y0, x1, y1))
        << c.name;
    EXPECT_EQ(x0, c.x0) << c.name;
    EXPECT_EQ(y0, c.y0) << c.name;
    EXPECT_EQ(x1, c.x1) << c.name;
    EXPECT_EQ(y1, c.y1) << c.name;
}

// Worked boxes: handle (10, 5) moves the top-left to (90, 95). Scale 2 scales the handle too,
// giving 100−20 and 100−10 with a 40 × 20 image. Half turn extends left and up, giving 80..99 by
// 90..99. Rotated 90° with handle (20, 0), the handle's x offset turns into 20 pixels down, so the
// image rises to y 80..99.
INSTANTIATE_TEST_SUITE_P(PlacementTable, ImagePlacement,
                         ::testing::Values(PlacementCase{"plain", 0, 0, 1, 1, 0, 100, 100, 119, 109},
                                           PlacementCase{"handle", 10, 5, 1, 1, 0, 90, 95, 109, 104},
                                           PlacementCase{"scaled handle", 10, 5, 2, 2, 0, 80, 90, 119, 109},
                                           PlacementCase{"uneven scale", 0, 0, 0.5f, 3, 0, 100, 100, 109,
                                                         129},
                                           // 90 degrees turns clockwise on screen: x runs down, y runs left.
                                           PlacementCase{"rotated", 0, 0, 1, 1, 90, 90, 100, 99, 119},
                                           PlacementCase{"rotated handle", 20, 0, 1, 1, 90, 90, 80, 99, 99},
                                           PlacementCase{"half turn", 0, 0, 1, 1, 180, 80, 90, 99, 99}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The width 21 halves to 10 by integer division. Null images are ignored without a crash.
TEST_F(GraphicsTest, MidHandleCentresTheImage) {
    ImageRef image = LoadImage(*solidPixmap(21, 10, 0xFFFFFFFF), 0);
    MidHandleImage(image.get());
    EXPECT_EQ(image->handleX, 10);
    EXPECT_EQ(image->handleY, 5);
    SetImageHandle(image.get(), 3, 4);
    EXPECT_EQ(image->handleX, 3);
    EXPECT_EQ(image->handleY, 4);
    MidHandleImage(nullptr);
    SetImageHandle(nullptr, 1, 1);
}

// Cells are numbered left to right, then top to bottom. Starting at cell 1 for four cells yields
// colours[1..4]. Starting at cell 3 for four cells needs cell 6 of a 0..5 sheet and fails, as do
// zero width, zero count and a missing file.
TEST_F(GraphicsTest, AnimImageCutsCellsLeftToRightTopToBottom) {
    // A 3 x 2 grid of 8 x 8 cells, each its own colour.
    const std::uint32_t colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    TPixmap sheet(24, 16);
    for (int cell = 0; cell < 6; ++cell)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                sheet.WritePixel((cell % 3) * 8 + x, (cell / 3) * 8 + y, colours[cell]);
    std::string path = tmpPath("sheet.png");
    ASSERT_TRUE(SavePixmapPNG(sheet, path));

    ImageRef anim = LoadAnimImage(path, 8, 8, 1, 4, 0);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->frameCount(), 4);
    EXPECT_EQ(ImageWidth(anim.get()), 8);
    EXPECT_EQ(ImageHeight(anim.get()), 8);
    for (int frame = 0; frame < 4; ++frame) {
        const PixmapRef cell = ImagePixels(*anim, frame);
        ASSERT_TRUE(cell);
        ASSERT_EQ(cell->width(), 8);
        // ReadPixel returns full ARGB, so the stored colour is compared with its alpha. The frame
        // check below masks alpha off.
        EXPECT_EQ(cell->ReadPixel(3, 3), colours[frame + 1]) << "frame " << frame;
        DrawImage(anim, 20.0f * frame, 0, frame);
        EXPECT_EQ(rgbAt(20 * frame + 4, 4), colours[frame + 1] & 0xFFFFFF) << "frame " << frame;
    }
    EXPECT_FALSE(LoadAnimImage(path, 8, 8, 3, 4)) << "runs past the last cell";
    EXPECT_FALSE(LoadAnimImage(path, 0, 8, 0, 1));
    EXPECT_FALSE(LoadAnimImage(path, 8, 8, 0, 0));
    EXPECT_FALSE(LoadAnimImage(tmpPath("missing.png"), 8, 8, 0, 1));
    ImageRef all = LoadAnimImage(path, 8, 8, 0, 6);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->frameCount(), 6);
}

TEST_F(GraphicsTest, SubImageRectDrawsPartOfAFrameAtASize) {
    // Quadrants: red, green / blue, white.
    TPixmap pm(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pm.WritePixel(x, y,
                          y < 2 ? (x < 2 ? 0xFFFF0000 : 0xFF00FF00) : (x < 2 ? 0xFF0000FF : 0xFFFFFFFF));
    ImageRef image = LoadImage(pm, 0);
    SetImageHandle(image.get(), 2, 2);  // does not apply to the sub-rectangle
    // Source (2, 0, 2, 2) is the green top-right quadrant, stretched to 20 × 10 at (50, 60), which
    // covers 50..69 by 60..69. The image handle plays no part.
    DrawSubImageRect(image.get(), 50, 60, 20, 10, 2, 0, 2, 2);
    PixmapRef grab = GrabPixmap(0, 0, 120, 120);
    int x0, y0, x1, y1;
    ASSERT_TRUE(inkBox(
        *grab, [](std::uint32_t rgb) { return rgb != 0; }, x0, y0, x1, y1));
    EXPECT_EQ(x0, 50);
    EXPECT_EQ(y0, 60);
    EXPECT_EQ(x1, 69);
    EXPECT_EQ(y1, 69);
    EXPECT_TRUE(inkBox(
                    *grab, [](std::uint32_t rgb) { return rgb != 0x00FF00 && rgb != 0; }, x0, y0, x1, y1) ==
                false)
        << "only the green quadrant is drawn";
    // The bottom-left quadrant, scaled by the current scale.
    Cls();
    // Scale 2 doubles the 4 × 4 destination to 8 × 8, covering 10..17.
    SetScale(2, 2);
    DrawSubImageRect(image.get(), 10, 10, 4, 4, 0, 2, 2, 2);
    EXPECT_EQ(rgbAt(10, 10), 0x0000FFu);
    EXPECT_EQ(rgbAt(17, 17), 0x0000FFu);
    EXPECT_EQ(rgbAt(18, 18), 0u);
}

// A file-loaded image keeps no pixmap. ImagePixels decodes the file on request, and after
// ForgetImageTextures, drawing rebuilds the texture from the file, still without keeping pixels.
TEST_F(GraphicsTest, AnImageFromAFileKeepsOnlyItsTextureAndDecodesItAgainWhenNeeded) {
    const std::string path = tmpPath("kept.png");
    ASSERT_TRUE(SavePixmapPNG(*solidPixmap(4, 4, 0xFF2040C0), path));
    ImageRef image = LoadImage(path, 0);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->pixmaps[0]) << "the pixels live in the texture only";
    ASSERT_TRUE(ImagePixels(*image));
    EXPECT_EQ(ImagePixels(*image)->ReadPixel(1, 1), 0xFF2040C0u);
    // Textures lost with the context are made again from the file.
    gfx::ForgetImageTextures();
    Cls();
    DrawImage(image, 0, 0);
    EXPECT_EQ(rgbAt(1, 1), 0x2040C0u);
    EXPECT_FALSE(image->pixmaps[0]);
}

// LoadAnimImage from a file creates neither textures nor pixels. The first draw of any frame
// builds textures for every frame.
TEST_F(GraphicsTest, AnImageFromAFileTakesNoTextureUntilItIsDrawn) {
    const std::string path = tmpPath("strip.png");
    TPixmap strip(8, 4);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            strip.WritePixel(x, y, x < 4 ? 0xFFFF0000 : 0xFF00FF00);
    ASSERT_TRUE(SavePixmapPNG(strip, path));
    ImageRef image = LoadAnimImage(path, 4, 4, 0, 2, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(image->frames[f].texture, 0u);
        EXPECT_FALSE(image->pixmaps[f]);
    }
    Cls();
    DrawImage(image, 0, 0, 1);
    EXPECT_EQ(rgbAt(1, 1), 0x00FF00u);
    // Every frame is made on the first draw, so the pixels can go at once.
    for (int f = 0; f < 2; ++f) {
        EXPECT_NE(image->frames[f].texture, 0u);
        EXPECT_FALSE(image->pixmaps[f]);
    }
    DrawImage(image, 0, 0, 0);
    EXPECT_EQ(rgbAt(1, 1), 0xFF0000u);
}

// frames[0].opaque is set only when every pixel is fully opaque; one clear pixel removes it. The
// clear pixel shows white through mask and alpha blending but is drawn black under solid.
TEST_F(GraphicsTest, OpaqueImagesDrawTheSameUnderEveryBlendAndLeaveItOn) {
    TPixmap opaque = *solidPixmap(4, 4, 0xFF3060C0);
    TPixmap holed = opaque;
    holed.WritePixel(1, 1, 0x00000000);
    ImageRef solid = LoadImage(opaque, 0), masked = LoadImage(holed, 0);
    EXPECT_TRUE(solid->frames[0].opaque);
    EXPECT_FALSE(masked->frames[0].opaque);
    for (int blend : {1, 2, 3}) {
        SCOPED_TRACE(blend);
        Cls();
        SetColor(255, 255, 255);
        DrawRect(0, 0, 20, 20);
        SetBlend(blend);
        DrawImage(solid, 0, 0);
        DrawImage(masked, 10, 0);
        EXPECT_EQ(rgbAt(1, 1), 0x3060C0u);
        EXPECT_EQ(rgbAt(11, 1), blend == 2 ? 0u : 0xFFFFFFu) << "the clear pixel of the other image";
        // After both draws, the GL state matches the blend mode: blending is on only for alpha and
        // the alpha test only for mask. Drawing the opaque image therefore leaves this state as
        // the mode set it.
        EXPECT_EQ(glIsEnabled(GL_BLEND), blend == 3);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), blend == 1);
    }
    // Below full alpha an opaque image blends as before.
    SetBlend(3);
    SetAlpha(0.5f);
    Cls();
    DrawImage(solid, 0, 0);
    // At alpha 0.5 over black: 0x30 → 0x18, 0x60 → 0x30, 0xC0 → 0x60.
    EXPECT_EQ(rgbAt(1, 1), 0x183060u);
    SetAlpha(1);
    SetBlend(2);
}

TEST_F(GraphicsTest, ImageFromPixmapKeepsItsOwnCopy) {
    TPixmap pm = *solidPixmap(3, 3, 0xFF102030);
    ImageRef image = LoadImage(pm, 0);
    // LoadImage took a copy, so this write does not reach the image.
    pm.WritePixel(1, 1, 0xFFFFFFFF);
    EXPECT_EQ(image->pixmaps[0]->ReadPixel(1, 1), 0xFF102030u);
}

// --- The frame, the window and modes -----------------------------------------

TEST_F(GraphicsTest, GrabPixmapReadsFramePixelsTopDown) {
    // OpenGL reads rows bottom-up, so the grab must flip them to make row 0 the frame's top.
    // Read-back pixels carry full alpha.
    SetColor(10, 20, 30);
    DrawRect(0, 0, 1, 1);
    SetColor(40, 50, 60);
    DrawRect(799, 599, 1, 1);
    PixmapRef pm = GrabPixmap(0, 0, 800, 600);
    ASSERT_TRUE(pm);
    EXPECT_EQ(pm->ReadPixel(0, 0), 0xFF0A141Eu) << "opaque, top-left first";
    EXPECT_EQ(pm->ReadPixel(799, 599), 0xFF28323Cu);
    // A rectangle reaching past the frame keeps its size; the outside stays empty.
    PixmapRef edge = GrabPixmap(795, 595, 10, 10);
    // The part of the grab past the frame edge reads 0, alpha included; (4, 4) is frame (799,
    // 599). A zero-width grab gives null.
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width(), 10);
    EXPECT_EQ(edge->ReadPixel(4, 4), 0xFF28323Cu);
    EXPECT_EQ(edge->ReadPixel(5, 5), 0u);
    EXPECT_FALSE(GrabPixmap(0, 0, 0, 10));
}

TEST_F(GraphicsTest, GrabPixmapIsTheFrameWhateverTheWindowSize) {
    SetColor(255, 0, 255);
    // The window takes several sizes and aspects, yet the grab is always the 800 × 600 frame. The
    // rect covers (750, 550) but not (650, 450).
    for (auto [w, h] : {std::pair{1000, 500}, {400, 300}, {1600, 1200}}) {
        ResizeWindow(w, h);
        PollSystem();
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        EXPECT_EQ(ww, w);
        Cls();
        DrawRect(700, 500, 100, 100);
        Flip(0);
        PixmapRef pm = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        ASSERT_TRUE(pm);
        EXPECT_EQ(pm->width(), 800);
        EXPECT_EQ(pm->height(), 600);
        EXPECT_EQ(pm->ReadPixel(750, 550) & 0xFFFFFF, 0xFF00FFu) << w << "x" << h;
        EXPECT_EQ(pm->ReadPixel(650, 450) & 0xFFFFFF, 0u) << w << "x" << h;
    }
}

// Worked fits: 1000 × 500 scales by min(1.25, 0.833) to 666.7 → 667 × 500 at x 166. 400 × 600
// scales by 0.5 to 400 × 300 at y 150. 1920 × 1080 scales by 1.8 to 1440 × 1080 at x 240. 1 × 1
// still gives a 1 × 1 box, and a zero-width drawable gives w 0.
TEST(Letterbox, FitsTheFrameKeepingItsAspect) {
    const struct {
        int dw, dh;
        int x, y, w, h;
    } table[] = {{800, 600, 0, 0, 800, 600},       {1600, 1200, 0, 0, 1600, 1200},
                 {1000, 500, 166, 0, 667, 500},    {400, 600, 0, 150, 400, 300},
                 {1920, 1080, 240, 0, 1440, 1080}, {1, 1, 0, 0, 1, 1}};
    for (const auto& row : table) {
        TLetterbox box = TLetterbox::fit(row.dw, row.dh, 800, 600);
        EXPECT_EQ(box.x, row.x) << row.dw << "x" << row.dh;
        EXPECT_EQ(box.y, row.y) << row.dw << "x" << row.dh;
        EXPECT_EQ(box.w, row.w) << row.dw << "x" << row.dh;
        EXPECT_EQ(box.h, row.h) << row.dw << "x" << row.dh;
    }
    TLetterbox none = TLetterbox::fit(0, 600, 800, 600);
    EXPECT_EQ(none.w, 0);
}

TEST(Letterbox, HighDensityDrawableIsTakenIntoAccount) {
    // A 1000 x 750 point window whose drawable has twice as many pixels.
    int fx, fy;
    // The point (500, 375) in a 1000 × 750 window is (1000, 750) in the 2000 × 1500 drawable.
    // There the frame is scaled 2.5, so it maps to (400, 300), and back again.
    TLetterbox::windowToFrame(500, 375, 1000, 750, 2000, 1500, 800, 600, fx, fy);
    EXPECT_EQ(fx, 400);
    EXPECT_EQ(fy, 300);
    int wx, wy;
    TLetterbox::frameToWindow(400, 300, 1000, 750, 2000, 1500, 800, 600, wx, wy);
    EXPECT_EQ(wx, 500);
    EXPECT_EQ(wy, 375);
}

TEST_F(GraphicsTest, ModeSwitchKeepsWindowContextAndTextures) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    ImageRef image = LoadImage(*solidPixmap(10, 10, 0xFF00FF00), 0);
    unsigned texture = image->frames[0].texture;
    ASSERT_NE(texture, 0u);

    // Depth 32 selects full screen, which keeps the same window, context and textures and centres
    // the pointer in frame pixels.
    ASSERT_TRUE(Graphics(800, 600, 32));
    EXPECT_TRUE(GraphicsFullScreen());
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), window);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
    EXPECT_EQ(MouseX(), 400) << "full screen centres the pointer";
    EXPECT_EQ(MouseY(), 300);
    Cls();
    DrawImage(image, 5, 5);
    EXPECT_EQ(rgbAt(9, 9), 0x00FF00u);
    EXPECT_EQ(image->frames[0].texture, texture);
    PixmapRef pm = GrabPixmap(0, 0, 800, 600);
    EXPECT_EQ(pm->width(), 800) << "full screen still draws the 800 x 600 frame";

    ToggleFullScreen();
    EXPECT_FALSE(GraphicsFullScreen());
    ToggleFullScreen();
    EXPECT_TRUE(GraphicsFullScreen());

    // Back in windowed mode the window returns to 800 × 600, as SetUp expects.
    ASSERT_TRUE(Graphics(800, 600, 0));
    EXPECT_FALSE(GraphicsFullScreen());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    EXPECT_EQ(ww, 800);
    EXPECT_EQ(wh, 600);
    Cls();
    DrawImage(image, 5, 5);
    EXPECT_EQ(rgbAt(9, 9), 0x00FF00u);
}

TEST_F(GraphicsTest, ImagesAndFontsSurviveClosingAndReopeningGraphics) {
    ImageRef image = LoadImage(*solidPixmap(10, 10, 0xFF00FF00), 0);
    // Needs this system font file. The non-ASCII glyph exercises glyph drawing both before and
    // after the context is remade.
    FontRef font = LoadImageFont("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", 20);
    SetImageFont(font);
    DrawText("Ż", 0, 0);
    HideMouse();
    EndGraphics();
    EXPECT_FALSE(GraphicsOpen());
    // EndGraphics drops every texture. Reopening must rebuild the image from its kept pixels and
    // keep the pointer hidden.
    EXPECT_EQ(image->frames[0].texture, 0u) << "textures went with the context";
    ASSERT_TRUE(Graphics(800, 600, 0));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "the pointer stays hidden";
    ShowMouse();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Cls();
    DrawImage(image, 100, 100);
    EXPECT_EQ(rgbAt(105, 105), 0x00FF00u) << "remade from the kept pixels";
    SetBlend(3);
    DrawText("Ż", 0, 0);
    PixmapRef pm = GrabPixmap(0, 0, 40, 40);
    int x0, y0, x1, y1;
    EXPECT_TRUE(inkBox(
        *pm, [](std::uint32_t rgb) { return rgb != 0; }, x0, y0, x1, y1));
}

// With no graphics open, an image gets no texture and drawing it does nothing. After Graphics
// opens, the first draw builds the texture.
TEST_F(GraphicsTest, ImagesLoadedBeforeGraphicsDrawOnceOpen) {
    EndGraphics();
    ImageRef image = LoadImage(*solidPixmap(4, 4, 0xFF0000FF), 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0].texture, 0u);
    DrawImage(image, 0, 0);  // nothing to draw into yet
    ASSERT_TRUE(Graphics(800, 600, 0));
    Cls();
    DrawImage(image, 20, 20);
    EXPECT_EQ(rgbAt(21, 21), 0x0000FFu);
}

// Reopening at 640 × 480 resizes the frame itself. A zero width fails but leaves graphics open at
// 800 × 600.
TEST_F(GraphicsTest, ReopeningAtAnotherSizeResizesTheFrame) {
    ASSERT_TRUE(Graphics(640, 480, 0));
    EXPECT_EQ(GraphicsWidth(), 640);
    EXPECT_EQ(GraphicsHeight(), 480);
    SetColor(255, 255, 255);
    DrawRect(630, 470, 10, 10);
    EXPECT_EQ(rgbAt(635, 475), 0xFFFFFFu);
    ASSERT_TRUE(Graphics(800, 600, 0));
    EXPECT_EQ(GraphicsWidth(), 800);
    EXPECT_FALSE(Graphics(0, 600, 0));
    EXPECT_TRUE(GraphicsOpen());
}

// Begin2D must undo every piece of state set below: viewport, projection, modelview, depth,
// culling, lighting and texturing. It must also rebind the frame's own framebuffer after the bind
// to 0.
TEST_F(GraphicsTest, Begin2DRestoresTheLayerAfterOtherGlState) {
    // What a 3D pass might leave behind.
    glViewport(0, 0, 10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1.33, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(5, 5, -20);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NEVER);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Begin2D();
    SetColor(0, 255, 255);
    DrawRect(300, 200, 10, 10);
    EXPECT_EQ(rgbAt(305, 205), 0x00FFFFu);
    // SetUp does not reset the depth function, so the value this test changed is put back.
    glDepthFunc(GL_LESS);
}

// Flip must present correctly even with depth test set to never and both faces culled.
TEST_F(GraphicsTest, FlipPresentsWhateverGlStateWasLeft) {
    SetColor(255, 255, 255);
    DrawRect(0, 0, 800, 600);
    // A 3D pass that did not return to 2D before the flip.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NEVER);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glEnable(GL_LIGHTING);
    Flip(0);
    // Puts back the depth function and cull face this test changed, which SetUp leaves alone.
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    // The window (same size as the frame here) got the frame.
    GLint fbo = 0;
    // The frame's framebuffer binding is saved, the window's default framebuffer 0 is read, and
    // the binding is restored so later drawing goes back into the frame.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    EXPECT_EQ(px[0], 255);
    // And drawing goes on in 2D.
    SetColor(255, 0, 0);
    DrawRect(10, 10, 5, 5);
    EXPECT_EQ(rgbAt(12, 12), 0xFF0000u);
}

TEST_F(GraphicsTest, FlipCountsFramesAndRunsTheHook) {
    // Static so the captureless lambda passed as the hook can reach it; it is reset here in case
    // the test runs more than once.
    static int hookCalls = 0;
    hookCalls = 0;
    SetFrameHook([] { ++hookCalls; });
    long before = FrameCount();
    SetFixedStep(true);
    for (int i = 0; i < 3; ++i)
        Flip(-1);
    SetFixedStep(false);
    SetFrameHook(nullptr);
    Flip(0);
    // Four flips count four frames, but the hook was set for only the first three.
    EXPECT_EQ(FrameCount(), before + 4);
    EXPECT_EQ(hookCalls, 3);
}

// --- Input through the window system ----------------------------------------

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false, Uint16 mod = 0) {
    // Zero-initialised, so unset fields such as the window id are 0. state follows from type.
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

// Letters and digits map to their uppercase ASCII codes, and F1..F12 map to 112..123. Left and
// right shift both give 16, and Return and keypad Enter both give 13. Keypad digits map to
// 96..105. Each key is pressed and released across two polls.
TEST_F(GraphicsTest, SdlKeysBecomeVirtualKeyCodes) {
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int key;
    } table[] = {{SDLK_a, SDL_SCANCODE_A, 65},
                 {SDLK_z, SDL_SCANCODE_Z, 90},
                 {SDLK_0, SDL_SCANCODE_0, 48},
                 {SDLK_9, SDL_SCANCODE_9, 57},
                 {SDLK_F1, SDL_SCANCODE_F1, 112},
                 {SDLK_F12, SDL_SCANCODE_F12, 123},
                 {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
                 {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
                 {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
                 {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
                 {SDLK_TAB, SDL_SCANCODE_TAB, 9},
                 {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
                 {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
                 {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
                 {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
                 {SDLK_LALT, SDL_SCANCODE_LALT, 18},
                 {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
                 {SDLK_UP, SDL_SCANCODE_UP, 38},
                 {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
                 {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
                 {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
                 {SDLK_HOME, SDL_SCANCODE_HOME, 36},
                 {SDLK_END, SDL_SCANCODE_END, 35},
                 {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
                 {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
                 {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
                 {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
                 {SDLK_KP_9, SDL_SCANCODE_KP_9, 105}};
    for (const auto& row : table) {
        SDL_Event down = keyEvent(SDL_KEYDOWN, row.sym, row.scancode);
        SDL_Event up = keyEvent(SDL_KEYUP, row.sym, row.scancode);
        SDL_PushEvent(&down);
        PollSystem();
        EXPECT_TRUE(KeyDown(row.key)) << SDL_GetKeyName(row.sym);
        SDL_PushEvent(&up);
        PollSystem();
        // The hit counted at press time can still be read after release.
        EXPECT_EQ(KeyHit(row.key), 1) << SDL_GetKeyName(row.sym);
        EXPECT_FALSE(KeyDown(row.key)) << SDL_GetKeyName(row.sym);
    }
    // Letters follow the layout: a key at Q's position typing 'a' is A.
    SDL_Event azerty = keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_Q);
    SDL_PushEvent(&azerty);
    PollSystem();
    EXPECT_EQ(KeyHit(65), 1);
    EXPECT_EQ(KeyHit(81), 0);
}

// Repeats add no hits, yet each Backspace down event types character 8. A repeated letter types
// nothing here, since letters arrive as text input. GetChar returns 0 when the queue is empty.
TEST_F(GraphicsTest, KeyRepeatTypesControlCharactersButIsNoNewHit) {
    SDL_Event first = keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    SDL_Event again = keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);
    SDL_Event letter = keyEvent(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, true);
    SDL_PushEvent(&first);
    SDL_PushEvent(&again);
    SDL_PushEvent(&again);
    SDL_PushEvent(&letter);
    PollSystem();
    EXPECT_EQ(KeyHit(KEY_BACKSPACE), 1);
    EXPECT_EQ(KeyHit(88), 0);
    EXPECT_EQ(GetChar(), 8);
    EXPECT_EQ(GetChar(), 8);
    EXPECT_EQ(GetChar(), 8);
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(GraphicsTest, TextInputQueuesCodePoints) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // UTF-8 text is queued as code points: ż is 0x17C and Ł is 0x141. snprintf stays within the
    // buffer and terminates it.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "aż Ł");
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_EQ(GetChar(), 'a');
    EXPECT_EQ(GetChar(), 0x17C);
    EXPECT_EQ(GetChar(), ' ');
    EXPECT_EQ(GetChar(), 0x141);
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(GraphicsTest, AltEnterTogglesFullScreen) {
    ASSERT_FALSE(GraphicsFullScreen());
    // Left Alt with Return toggles full screen, typing nothing and recording no Enter hit. The
    // second push toggles back, so the test ends windowed.
    SDL_Event e = keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, false, KMOD_LALT);
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_TRUE(GraphicsFullScreen());
    EXPECT_EQ(GetChar(), 0) << "the toggle types nothing";
    EXPECT_EQ(KeyHit(KEY_ENTER), 0);
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_FALSE(GraphicsFullScreen());
}

struct PointerCase {
    int windowW, windowH;
    int wx, wy;  // window point
    int fx, fy;  // frame pixel
};

void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.windowW << "x" << c.windowH << " window (" << c.wx << "," << c.wy << ")";
}

class PointerMapping : public GraphicsTest, public ::testing::WithParamInterface<PointerCase> {};

// The window is resized first so the letterbox in use matches the case. The window point is then
// pushed as motion and read back in frame pixels.
TEST_P(PointerMapping, WindowPointsMapToFramePixels) {
    const PointerCase& c = GetParam();
    ResizeWindow(c.windowW, c.windowH);
    PollSystem();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = c.wx;
    e.motion.y = c.wy;
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_EQ(MouseX(), c.fx);
    EXPECT_EQ(MouseY(), c.fy);
}

// At 1600 × 1200 the scale is 2, and division truncates: 21 → 10, 41 → 20. At 400 × 600 the frame
// is scaled 0.5, so window (200, 300) maps to frame (400, 300).
INSTANTIATE_TEST_SUITE_P(
    PointerTable, PointerMapping,
    ::testing::Values(PointerCase{800, 600, 10, 20, 10, 20}, PointerCase{800, 600, 799, 599, 799, 599},
                      PointerCase{1600, 1200, 21, 41, 10, 20},
                      // bars left and right: the frame starts at x 400
                      PointerCase{1600, 600, 410, 20, 10, 20},
                      // a point on a bar is held at the frame's edge
                      PointerCase{1600, 600, 100, 20, 0, 20}, PointerCase{1600, 600, 1500, 20, 799, 20},
                      // bars above and below: the frame starts at y 150
                      PointerCase{400, 600, 200, 300, 400, 300}, PointerCase{400, 600, 0, 150, 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Right maps to button 2 and middle to 3. A button event also moves the pointer, here to (30, 40)
// in the 800 × 600 window. Wheel y adds to MouseZ, and MouseHit counts only presses.
TEST_F(GraphicsTest, MouseButtonsAndWheelFromTheWindowSystem) {
    SDL_Event down{}, up{}, wheel{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 30;
    down.button.y = 40;
    up = down;
    up.type = SDL_MOUSEBUTTONUP;
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    int z = MouseZ();
    SDL_PushEvent(&down);
    PollSystem();
    EXPECT_TRUE(MouseDown(2));
    EXPECT_EQ(MouseX(), 30);
    EXPECT_EQ(MouseY(), 40);
    SDL_PushEvent(&up);
    SDL_PushEvent(&wheel);
    PollSystem();
    EXPECT_FALSE(MouseDown(2));
    EXPECT_EQ(MouseHit(2), 1);
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_EQ(MouseZ(), z + 2);
    down.button.button = SDL_BUTTON_MIDDLE;
    SDL_PushEvent(&down);
    PollSystem();
    EXPECT_EQ(MouseHit(3), 1);
}

TEST_F(GraphicsTest, MoveMouseSetsThePointerInFramePixels) {
    ResizeWindow(1600, 1200);
    PollSystem();
    // Takes frame pixels. The window is 1600 × 1200, so the warp lands at twice these coordinates
    // and must map back to the same frame pixel.
    MoveMouse(123, 456);
    EXPECT_EQ(MouseX(), 123);
    EXPECT_EQ(MouseY(), 456);
    // The warp comes back as a motion event at the same frame pixel.
    PollSystem();
    EXPECT_EQ(MouseX(), 123);
    EXPECT_EQ(MouseY(), 456);
}

TEST_F(GraphicsTest, ClosingTheWindowAsksTheProgramToEnd) {
    // False until SDL_QUIT is taken in by PollSystem.
    EXPECT_FALSE(AppTerminate());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_TRUE(AppTerminate());
}

}  // namespace
