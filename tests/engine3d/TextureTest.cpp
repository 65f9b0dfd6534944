/*
 * Writes small images into the fixture's folder, loads them as textures and checks the results. It
 * covers one cached texture per file and settings, a bare-name fallback when folders are missing,
 * power-of-two frames, filter flags and mipmap counts, alpha taken from a mask, from the colour or
 * from the image, animation strips, sprite blends, brush copies, and a clean exit with textures
 * still listed. Pixels are set through Px, saved as PNG or as a 24-bit BMP, then read back through
 * the loaded texture's frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine3DTest.h"
#include "platform/Pixmap.h"

namespace {

// Makes the current folder another one for the scope.
class InFolder {
  public:
    // The old folder is captured before the switch so the destructor can return to it; if the
    // switch throws, no object exists and nothing needs restoring.
    explicit InFolder(const std::filesystem::path& p) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(p);
    }
    ~InFolder() { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

// Rows are packed at four bytes per pixel with no padding, so (2, 1) in a 16-wide pixmap starts at
// byte (1 * 16 + 2) * 4 = 72.
std::uint8_t* Px(TPixmap& pm, int x, int y) {
    return pm.pixels() + (y * pm.width() + x) * 4;
}

// A 24-bit BMP (no alpha channel) of one colour per 8 x 8 block.
void WriteBmp(const std::string& path, int w, int h, const TPixmap& pm) {
    // BMP rows are padded to a multiple of four bytes: 16 pixels give 48 bytes, 3 pixels give (9 +
    // 3) & ~3 = 12.
    const int row = (w * 3 + 3) & ~3;
    std::string d = "BM";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        d += static_cast<char>(v & 0xFF);
        d += static_cast<char>(v >> 8);
    };
    // Header fields in order: total size, reserved, pixel data at byte 54 (14 + 40), info header
    // size 40, width, positive height for bottom-up rows, one plane, 24 bits, no compression, data
    // size.
    u32(54 + row * h), u32(0), u32(54), u32(40), u32(w), u32(h), u16(1), u16(24), u32(0), u32(row * h);
    u32(2835), u32(2835), u32(0), u32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = pm.pixels() + (y * w + x) * 4;
            // Bytes go out in reverse of the pixmap's first three, blue first, and the fourth byte
            // is dropped, which leaves the file without alpha.
            d += static_cast<char>(p[2]), d += static_cast<char>(p[1]), d += static_cast<char>(p[0]);
        }
        for (int pad = w * 3; pad < row; ++pad)
            d += '\0';
    }
    std::ofstream(path, std::ios::binary).write(d.data(), static_cast<std::streamsize>(d.size()));
}

}  // namespace

class TextureTest : public Engine3DTest {
  protected:
    // EXPECT rather than ASSERT because ASSERT macros only work in functions returning void; after
    // a failed save the path is still returned and the later load fails.
    std::string MakePng(const std::string& name, int w, int h, std::uint8_t r = 200, std::uint8_t g = 100,
                        std::uint8_t b = 50, std::uint8_t a = 255) {
        TPixmap pm(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = Px(pm, x, y);
                p[0] = r, p[1] = g, p[2] = b, p[3] = a;
            }
        const std::string path = Path(name);
        EXPECT_TRUE(SavePixmapPNG(pm, path));
        return path;
    }
};

TEST_F(TextureTest, SameFileAndSettingsShareOneTexture) {
    const std::string p = MakePng("a.png", 16, 16);
    TextureRef a = LoadTexture(p, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(LoadTexture(p, 1), a);
    TextureRef b = LoadTexture(p, 3);
    EXPECT_NE(b, a);
    EXPECT_EQ(TTexture::tex_list.size(), 2u);
    // A prepared object with other settings is another texture too.
    auto prepared = std::make_shared<TTexture>();
    prepared->blend = 3;
    EXPECT_NE(LoadTexture(p, 1, prepared), a);
    FreeTexture(a);
    // After FreeTexture the cache no longer hands back the freed texture, so the same load builds
    // a new one.
    EXPECT_NE(LoadTexture(p, 1), a);
}

TEST_F(TextureTest, MissingFoldersFallBackToTheBareName) {
    MakePng("skin.png", 8, 8);
    // Loading from dir_ lets the bare name skin.png resolve once the folder parts, forward or
    // backslash, are stripped.
    InFolder in(dir_);
    EXPECT_NE(LoadTexture("no/such/folder/skin.png", 1), nullptr);
    EXPECT_NE(LoadTexture("C:\\models\\dog\\skin.png", 1), nullptr);
    EXPECT_EQ(LoadTexture("no/such/folder/other.png", 1), nullptr);
    EXPECT_EQ(TTexture::FileFind("gone.png"), "");
}

TEST_F(TextureTest, FramesAreResizedToPowersOfTwo) {
    struct Case {
        int w, h, tw, th;
    };
    for (const Case& c :
         {Case{100, 60, 128, 64}, Case{64, 64, 64, 64}, Case{1, 3, 1, 4}, Case{257, 2, 512, 2}}) {
        TextureRef t =
            LoadTexture(MakePng(std::to_string(c.w) + "x" + std::to_string(c.h) + ".png", c.w, c.h), 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(TextureWidth(t), c.tw);
        EXPECT_EQ(TextureHeight(t), c.th);
        EXPECT_EQ(t->frames[0]->width(), c.tw);
        EXPECT_EQ(t->pixmap->width(), c.w);
    }
    EXPECT_EQ(TTexture::Pow2Size(0), 1);
    EXPECT_EQ(TTexture::Pow2Size(1024), 1024);
}

TEST_F(TextureTest, FiltersAddFlagsAndMipmapsAreCounted) {
    // The empty pattern matches every name and adds 9; "_clamp" matches wall_clamp.png and adds
    // 48, giving 1 | 8 | 16 | 32 together with the load's own flag.
    TextureFilter("", 9);
    TextureFilter("_clamp", 48);
    TextureRef t = LoadTexture(MakePng("wall_clamp.png", 100, 60), 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->flags, 1 | 8 | 16 | 32);
    EXPECT_EQ(CountMipmaps(t), 7);  // 128 x 64 halves seven times to 1 x 1
    // Filters outlast a single load, so they are cleared before the plain texture, which then gets
    // no mipmaps.
    ClearTextureFilters();
    TextureRef plain = LoadTexture(MakePng("plain.png", 16, 16), 1);
    EXPECT_EQ(CountMipmaps(plain), 0);
}

TEST_F(TextureTest, MaskAndAlphaFromColour) {
    TPixmap pm(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = Px(pm, x, y);
            const bool black = x < 8;
            p[0] = black ? 0 : 30, p[1] = black ? 0 : 60, p[2] = black ? 0 : 91, p[3] = 255;
        }
    const std::string bmp = Path("rgb.bmp");
    WriteBmp(bmp, 16, 16, pm);
    const std::string png = Path("rgba.png");
    // Column 12 gets alpha 77 only after the BMP is written, so only the PNG carries it.
    for (int y = 0; y < 16; ++y)
        Px(pm, 12, y)[3] = 77;
    ASSERT_TRUE(SavePixmapPNG(pm, png));

    // Flag 4 masks: black pixels lose their alpha, the others stay opaque.
    TextureRef masked = LoadTexture(bmp, 4);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(Px(*masked->frames[0], 2, 2)[3], 0);
    EXPECT_EQ(Px(*masked->frames[0], 12, 2)[3], 255);

    // Without an alpha channel the alpha comes from the colour: (30 + 60 + 91) / 3.
    TextureRef fromColour = LoadTexture(bmp, 2);
    ASSERT_NE(fromColour, nullptr);
    EXPECT_EQ(Px(*fromColour->frames[0], 12, 2)[3], 60);
    EXPECT_EQ(Px(*fromColour->frames[0], 2, 2)[3], 0);

    // An image with its own alpha keeps it.
    TextureRef own = LoadTexture(png, 2);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Px(*own->frames[0], 12, 2)[3], 77);
    EXPECT_EQ(Px(*own->frames[0], 11, 2)[3], 255);
}

TEST_F(TextureTest, AnimTextureCutsFramesLeftToRightThenDown) {
    TPixmap pm(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = Px(pm, x, y);
            p[0] = static_cast<std::uint8_t>((y / 16) * 2 + x / 16);  // frame number in red
            p[3] = 255;
        }
    const std::string path = Path("frames.png");
    ASSERT_TRUE(SavePixmapPNG(pm, path));
    // The cell pattern read back shows that frames start at cell 1 and three are taken: red 1, 2,
    // 3.
    TextureRef t = LoadAnimTexture(path, 1, 16, 16, 1, 3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->no_frames, 3);
    ASSERT_EQ(t->frames.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Px(*t->frames[i], 5, 5)[0], i + 1);
    EXPECT_EQ(TextureWidth(t), 16);
    // Another frame layout of the same file is another texture.
    EXPECT_NE(LoadAnimTexture(path, 1, 16, 16, 0, 4), t);
    TMesh* m = CreateCube();
    // Asking for frame 9 of a three-frame texture leaves tex_frame at 2, the last index.
    EntityTexture(m, t, 9);
    EXPECT_EQ(m->brush.tex_frame, 2);
}

TEST_F(TextureTest, LoadSpriteBlendFollowsTheFlags) {
    const std::string p = MakePng("icon.png", 16, 16);
    TSprite* additive = LoadSprite(p, 1);
    EXPECT_EQ(additive->brush.blend, 3);
    TSprite* alpha = LoadSprite(p, 2);
    EXPECT_EQ(alpha->brush.blend, 0);
    EXPECT_TRUE(alpha->Alpha());
    TSprite* masked = LoadSprite(p, 4);
    EXPECT_EQ(masked->brush.blend, 0);
    EXPECT_FALSE(masked->Alpha());
    EXPECT_EQ(EntityClass(additive), "Sprite");
}

TEST_F(TextureTest, BrushOperations) {
    const std::string p = MakePng("b.png", 8, 8);
    TBrush* b = LoadBrush(p, 1, 2, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->no_texs, 1);
    EXPECT_FLOAT_EQ(b->tex[0]->u_scale, 2);
    BrushColor(b, 255, 0, 51);
    BrushAlpha(b, 0.5f);
    TMesh* m = CreateCube();
    PaintEntity(m, b);
    // Colour components are stored divided by 255: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(m->brush.blue, 0.2f);
    EXPECT_FLOAT_EQ(m->brush.alpha, 0.5f);
    // GetEntityBrush gives a separate brush that equals b until BrushFX changes it; each is freed
    // on its own.
    TBrush* copy = GetEntityBrush(m);
    EXPECT_EQ(CompareBrushes(copy, b), 1);
    BrushFX(copy, 4);
    EXPECT_EQ(CompareBrushes(copy, b), 0);
    FreeBrush(copy);
    FreeBrush(b);
}

// A program that ends through exit() with textures still listed tears the lists
// down in its own order; that must not touch a list already destroyed.
TEST_F(TextureTest, ExitWithLoadedTexturesIsClean) {
    const std::string p = MakePng("left.png", 8, 8);
    // The threadsafe style re-runs the test binary for the child, so exit() and its static
    // teardown happen only in that process; the empty pattern accepts any stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoadTexture(p, 1);
            LoadTexture(p, 3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
