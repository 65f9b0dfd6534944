/*
 * Tests TPixmap and the image helpers around it: pixel access as ARGB values over RGBA bytes,
 * bounds behaviour, PNG and JPEG save/load round trips, BMP loading, failure returns and bilinear
 * resizing. The file tests write files under tmpPath names, reload them with LoadPixmap and
 * compare the results pixel by pixel against the map in memory. An empty PixmapRef stands for
 * every failed load or resize.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TestPaths.h"
#include "platform/Pixmap.h"

namespace {

// A map with a gradient, a few saturated pixels and varying alpha.
TPixmap samplePixmap(int w, int h) {
    TPixmap pm(w, h);
    // Each channel varies on its own: alpha is (x*7+y)&0xFF, red x*255/w, green y*255/h, blue
    // (x+y)&0xFF. For w=37 at x=36, red is 36*255/37 = 248, so red stays below 255 until the
    // corner override.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pm.WritePixel(x, y,
                          (std::uint32_t((x * 7 + y) & 0xFF) << 24) | (std::uint32_t(x * 255 / w) << 16) |
                              (std::uint32_t(y * 255 / h) << 8) | std::uint32_t((x + y) & 0xFF));
    // Two corner pixels are forced to an opaque full red and to fully transparent zero, so round
    // trips also cover extreme alpha values.
    pm.WritePixel(0, 0, 0xFFFF0000);
    pm.WritePixel(1, 0, 0x00000000);
    return pm;
}

TEST(Pixmap, ReadPixelAndWritePixelUseArgb) {
    TPixmap pm(3, 2);
    EXPECT_EQ(pm.width(), 3);
    EXPECT_EQ(pm.height(), 2);
    // A value of 0 is both transparent and black, so every channel must start cleared.
    EXPECT_EQ(pm.ReadPixel(2, 1), 0u) << "new maps are transparent black";
    pm.WritePixel(2, 1, 0x80112233);
    EXPECT_EQ(pm.ReadPixel(2, 1), 0x80112233u);
    // Stored as RGBA bytes.
    const std::uint8_t* p = pm.pixels() + (1 * 3 + 2) * 4;
    // 0x80112233 is alpha 0x80, red 0x11, green 0x22, blue 0x33, so the bytes in memory come out
    // as R, G, B, A.
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x33);
    EXPECT_EQ(p[3], 0x80);
}

TEST(Pixmap, OutsideReadsZeroAndWritesAreIgnored) {
    TPixmap pm(2, 2);
    // One case lies just outside each edge of the 2×2 map: before the left and top edges and at
    // index 2 past the right and bottom edges.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        pm.WritePixel(x, y, 0xFFFFFFFF);
        EXPECT_EQ(pm.ReadPixel(x, y), 0u);
    }
    // The out-of-range writes must not wrap into real pixels, so every in-range pixel is still
    // zero.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pm.ReadPixel(x, y), 0u);
    EXPECT_TRUE(TPixmap(0, 5).empty());
    EXPECT_TRUE(TPixmap().empty());
}

TEST(Pixmap, PngRoundTripIsExactAtEveryCompressionLevel) {
    TPixmap pm = samplePixmap(37, 21);
    // Levels 0, 5 and 9 are no compression, a middle level and the strongest. All of them must be
    // lossless, including the alpha channel.
    for (int level : {0, 5, 9}) {
        std::string path = tmpPath("roundtrip" + std::to_string(level) + ".png");
        ASSERT_TRUE(SavePixmapPNG(pm, path, level)) << level;
        PixmapRef back = LoadPixmap(path);
        ASSERT_TRUE(back) << level;
        ASSERT_EQ(back->width(), 37);
        ASSERT_EQ(back->height(), 21);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(back->ReadPixel(x, y), pm.ReadPixel(x, y)) << x << "," << y;
    }
}

TEST(Pixmap, PngCompressionLevelChangesTheFileSize) {
    // The raw data is 128×128×4 = 65536 zero bytes.
    TPixmap pm(128, 128);  // all zero: compresses very well
    ASSERT_TRUE(SavePixmapPNG(pm, tmpPath("level0.png"), 0));
    ASSERT_TRUE(SavePixmapPNG(pm, tmpPath("level9.png"), 9));
    std::ifstream a(tmpPath("level0.png"), std::ios::binary | std::ios::ate);
    std::ifstream b(tmpPath("level9.png"), std::ios::binary | std::ios::ate);
    // Level 0 must be more than ten times the size of level 9, which shows the level argument
    // reaches the encoder.
    EXPECT_GT(a.tellg(), b.tellg() * 10);
}

TEST(Pixmap, JpegRoundTripKeepsSizeAndApproximateColours) {
    TPixmap pm(64, 48);
    // Red is x*4 (up to 252), green is y*5 (up to 235) and blue is a constant 0x40, with full
    // alpha.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            pm.WritePixel(x, y, 0xFF000000 | (x * 4 << 16) | (y * 5 << 8) | 0x40);
    std::string path = tmpPath("photo.jpg");
    ASSERT_TRUE(SavePixmapJPeg(pm, path, 95));
    PixmapRef back = LoadPixmap(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 64);
    ASSERT_EQ(back->height(), 48);
    for (auto [x, y] : {std::pair{5, 5}, {32, 24}, {60, 40}}) {
        std::uint32_t a = pm.ReadPixel(x, y), b = back->ReadPixel(x, y);
        // A loaded JPEG is always opaque.
        EXPECT_EQ(b >> 24, 0xFFu);
        // JPEG is lossy, so each colour channel may drift by up to 12 at quality 95.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 12);
    }
    // A lower quality gives a smaller file.
    ASSERT_TRUE(SavePixmapJPeg(pm, tmpPath("photo10.jpg"), 10));
    std::ifstream hi(path, std::ios::binary | std::ios::ate),
        lo(tmpPath("photo10.jpg"), std::ios::binary | std::ios::ate);
    EXPECT_LT(lo.tellg(), hi.tellg());
}

TEST(Pixmap, LoadsBmp) {
    // The BMP is written through SDL directly, so loading is tested against a file that
    // SavePixmapPNG and SavePixmapJPeg did not produce.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 200, 30));
    std::string path = tmpPath("image.bmp");
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    PixmapRef pm = LoadPixmap(path);
    ASSERT_TRUE(pm);
    EXPECT_EQ(pm->width(), 4);
    EXPECT_EQ(pm->height(), 3);
    // The fill colour (10,200,30) is 0x0A,0xC8,0x1E, and BMP pixels load as opaque, which gives
    // 0xFF0AC81E.
    EXPECT_EQ(pm->ReadPixel(3, 2), 0xFF0AC81Eu);
}

TEST(Pixmap, UnreadableFilesGiveNothing) {
    EXPECT_FALSE(LoadPixmap(tmpPath("does-not-exist.png")));
    std::string junk = tmpPath("junk.png");
    // The file has a .png name but text content, so the loader has to reject it by its content.
    std::ofstream(junk) << "not an image";
    EXPECT_FALSE(LoadPixmap(junk));
    // An empty map cannot be saved.
    EXPECT_FALSE(SavePixmapPNG(TPixmap(), tmpPath("empty.png")));
    EXPECT_FALSE(SavePixmapPNG(TPixmap(2, 2), tmpPath("no-such-dir/x.png")));
    EXPECT_FALSE(SavePixmapJPeg(TPixmap(2, 2), tmpPath("no-such-dir/x.jpg")));
}

// Scaling the 2×1 black/white map to 4×1 maps the outer pixels onto the source pixels. Each inner
// pixel takes a 1/4 or 3/4 mix: 255/4 ≈ 0x40 and 255*3/4 ≈ 0xBF.
TEST(Pixmap, ResizeIsBilinear) {
    TPixmap pm(2, 1);
    pm.WritePixel(0, 0, 0xFF000000);
    pm.WritePixel(1, 0, 0xFFFFFFFF);
    PixmapRef wide = ResizePixmap(pm, 4, 1);
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->width(), 4);
    // Outer pixels keep the source colours, inner ones blend a quarter/three quarters.
    EXPECT_EQ(wide->ReadPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(wide->ReadPixel(1, 0), 0xFF404040u);
    EXPECT_EQ(wide->ReadPixel(2, 0), 0xFFBFBFBFu);
    EXPECT_EQ(wide->ReadPixel(3, 0), 0xFFFFFFFFu);

    // Resizing to the same size must reproduce every pixel exactly, alpha included.
    PixmapRef same = ResizePixmap(samplePixmap(9, 7), 9, 7);
    TPixmap ref = samplePixmap(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(same->ReadPixel(x, y), ref.ReadPixel(x, y));

    // Shrinking to a different size on each axis must still give the requested size.
    PixmapRef small = ResizePixmap(samplePixmap(40, 40), 3, 5);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 3);
    EXPECT_EQ(small->height(), 5);
    // A zero target size or an empty source gives no map.
    EXPECT_FALSE(ResizePixmap(pm, 0, 4));
    EXPECT_FALSE(ResizePixmap(TPixmap(), 4, 4));
}

}  // namespace
