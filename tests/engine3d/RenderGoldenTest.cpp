// Headless renders of small scenes compared with stored images. Run with
// MERROW_UPDATE_GOLDEN=1 to write the stored images anew (then look at them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Engine3DTest.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"

using namespace fixture;

namespace {

// Stored images are read from this folder under the directory MERROW_SOURCE_DIR names at build
// time; in update mode they are written there, into the source tree.
const std::filesystem::path kGolden = std::filesystem::path(MERROW_SOURCE_DIR) / "tests/engine3d/golden";

// Pixels are packed four bytes each, row after row, red first: pixel (10, 2) of a 64-wide pixmap
// starts at byte (2 * 64 + 10) * 4 = 552. Callers keep x and y inside the pixmap.
std::uint8_t* Px(TPixmap& pm, int x, int y) {
    return pm.pixels() + (y * pm.width() + x) * 4;
}

// One 800x600 headless context is opened before the first test and kept for the whole run, so
// whatever one test leaves in it the next one sees.
class GraphicsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        SetHeadless(true);
        ASSERT_TRUE(TGlobal::Graphics3D(800, 600, 0, 2, 60));
        // The game leaves the engine in 2D mode after start-up.
        BeginPlain2D();
    }
};
// gtest owns the environment; keeping the returned pointer only makes the registration run at
// static initialisation.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

}  // namespace

class RenderGoldenTest : public Engine3DTest {
  protected:
    // Each test starts with the same ambient light and with buffers allowed; vbo_enabled is a
    // global that LargeSurfacesUseBuffersAndDrawTheSame turns off, so it is set again here.
    void SetUp() override {
        Engine3DTest::SetUp();
        ASSERT_TRUE(TGlobal::gl_ready);
        AmbientLight(140, 140, 140);
        TGlobal::vbo_enabled = true;
    }

    // The game's lights: two white directional lights.
    static void GameLights() {
        TLight* a = CreateLight(1);
        RotateEntity(a, 60, -90, 0);
        TLight* b = CreateLight(1);
        MoveEntity(b, 0, -300, 1000);
        RotateEntity(b, 0, 90, 0);
    }

    // The camera keeps its default view along +z, so with the default z the origin is 5 units
    // ahead; the clear colour fills uncovered pixels and is part of the stored images.
    TCamera* Camera(float z = -5) {
        TCamera* cam = CreateCamera();
        PositionEntity(cam, 0, 0, z);
        CameraClsColor(cam, 40, 50, 60);
        return cam;
    }

    // The checker is written to a PNG and loaded back so the texture comes from a file, which the
    // texture test below relies on. A square is light when x / 8 + y / 8 is even, so pixel (9, 3)
    // gives 1 + 0 = 1 and is dark.
    TextureRef Checker() {
        TPixmap pm(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = Px(pm, x, y);
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                p[0] = light ? 240 : 40, p[1] = light ? 200 : 60, p[2] = light ? 80 : 160, p[3] = 255;
            }
        const std::string path = Path("checker.png");
        EXPECT_TRUE(SavePixmapPNG(pm, path));
        return LoadTexture(path, 1 | 8);
    }

    // One frame: 2D background, the 3D pass, back to 2D.
    PixmapRef Frame(bool aa = false) {
        Cls();
        EndPlain2D();
        if (aa)
            RenderWorldAA();
        else
            RenderWorld();
        BeginPlain2D();
        return GrabPixmap(0, 0, 800, 600);
    }

    // Passes only when the mean red, green and blue difference is below 1 and fewer than n / 200
    // pixels have a colour channel off by more than 24; alpha is ignored. At 800x600, n is 480000,
    // so the summed difference must stay under 1440000 and at most 2399 pixels may differ clearly.
    void Compare(const PixmapRef& shot, const std::string& name) {
        ASSERT_NE(shot, nullptr);
        const std::filesystem::path golden = kGolden / (name + ".png");
        SavePixmapPNG(*shot, Path(name + ".png"));
        // Any set value turns on update mode: the stored image is overwritten and no comparison is
        // made. In every mode the shot is also saved beside the test output so it can be looked
        // at.
        if (std::getenv("MERROW_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(kGolden);
            ASSERT_TRUE(SavePixmapPNG(*shot, golden.string()));
            return;
        }
        PixmapRef want = LoadPixmap(golden.string());
        ASSERT_NE(want, nullptr) << "no stored image " << golden;
        ASSERT_EQ(want->width(), shot->width());
        ASSERT_EQ(want->height(), shot->height());
        long total = 0, off = 0;
        const int n = shot->width() * shot->height();
        for (int i = 0; i < n; ++i) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(shot->pixels()[i * 4 + c] - want->pixels()[i * 4 + c]);
                total += d;
                worst = std::max(worst, d);
            }
            if (worst > 24) ++off;
        }
        EXPECT_LT(static_cast<double>(total) / (n * 3), 1.0)
            << name << " differs (see " << Path(name + ".png") << ")";
        EXPECT_LT(off, n / 200) << name << ": " << off << " pixels differ clearly";
    }
};

TEST_F(RenderGoldenTest, LitTexturedMesh) {
    Camera();
    GameLights();
    TMesh* cube = CreateCube();
    EntityTexture(cube, Checker());
    RotateEntity(cube, 30, 40, 0);
    TMesh* ball = CreateSphere(16);
    PositionEntity(ball, 2.2f, 0.5f, 2);
    EntityColor(ball, 255, 120, 120);
    EntityShininess(ball, 0.8f);
    Compare(Frame(), "lit_textured");
}

// A texture read from a file keeps no pixels once a context is open: they are
// decoded again when it is first drawn and after its GL names were let go.
TEST_F(RenderGoldenTest, AFileTextureKeepsNoPixelsAndDrawsTheSameAfterItsNamesGo) {
    Camera();
    GameLights();
    TextureRef tex = Checker();
    ASSERT_TRUE(tex);
    EXPECT_EQ(TextureWidth(tex), 64);
    EXPECT_FALSE(tex->pixmap);
    EXPECT_TRUE(tex->frames.empty());
    EXPECT_TRUE(tex->gltex.empty()) << "nothing is uploaded before the first draw";
    TMesh* cube = CreateCube();
    EntityTexture(cube, tex);
    RotateEntity(cube, 30, 40, 0);
    TMesh* ball = CreateSphere(16);
    PositionEntity(ball, 2.2f, 0.5f, 2);
    EntityColor(ball, 255, 120, 120);
    EntityShininess(ball, 0.8f);
    // Pass 0 draws a texture never uploaded, pass 1 draws it after ReleaseGL let its GL names go;
    // both must match lit_textured, and neither draw leaves pixels in the texture.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Compare(Frame(), "lit_textured");
        EXPECT_FALSE(tex->gltex.empty());
        EXPECT_FALSE(tex->pixmap);
        EXPECT_TRUE(tex->frames.empty());
        tex->ReleaseGL();
    }
}

// With alpha 0.5, blue over green gives (0, 127.5, 127.5) and red over that gives (127.5, 63.75,
// 63.75), the 128, 64, 64 checked below; red drawn before blue would end at (63.75, 63.75, 127.5).
TEST_F(RenderGoldenTest, TransparentMeshesAreDrawnFarthestFirst) {
    TCamera* cam = Camera(-10);
    CameraClsColor(cam, 0, 0, 0);
    auto quad = [](float r, float g, float b, float z, float alpha) {
        TMesh* m = CreateCube();
        ScaleEntity(m, 2, 2, 0.01f);
        PositionEntity(m, 0, 0, z);
        EntityColor(m, r, g, b);
        EntityFX(m, 1);  // full-bright: the colours stay exact
        EntityAlpha(m, alpha);
        return m;
    };
    quad(0, 255, 0, 10, 1);
    // Created near first, so only the distance sort puts the far one first.
    quad(255, 0, 0, 0, 0.5f);
    quad(0, 0, 255, 5, 0.5f);
    PixmapRef shot = Frame();
    ASSERT_NE(shot, nullptr);
    // Far blue over green, then near red over that.
    const std::uint8_t* p = Px(*shot, 400, 300);
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_NEAR(p[1], 64, 3);
    EXPECT_NEAR(p[2], 64, 3);
    Compare(shot, "transparent_order");
}

TEST_F(RenderGoldenTest, SkinnedPose) {
    TCamera* cam = Camera(-9);
    PositionEntity(cam, 0, 2, -9);
    GameLights();
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    EntityTexture(arm, Checker());
    EntityFX(arm, 16);  // both sides of the strip
    TMesh* copy = dynamic_cast<TMesh*>(CopyEntity(arm));
    PositionEntity(arm, -2.5f, 0, 0);
    PositionEntity(copy, 2.5f, 0, 0);
    SetAnimTime(arm, 5);
    SetAnimTime(copy, 10);
    Compare(Frame(), "skinned_pose");
}

TEST_F(RenderGoldenTest, Sprite) {
    Camera();
    TPixmap pm(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Alpha falls with distance from the centre (15.5, 15.5) and is 0 from 16 pixels out:
            // pixel (15, 15) has d about 0.044 and alpha 243, corner (0, 0) has d about 1.37 and
            // alpha 0. Green rises from 0 on row 0 to 255 on row 31.
            const float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
            std::uint8_t* p = Px(pm, x, y);
            p[0] = 255, p[1] = static_cast<std::uint8_t>(255 * (y / 31.0f)), p[2] = 40;
            p[3] = static_cast<std::uint8_t>(255 * std::max(0.0f, 1 - d));
        }
    ASSERT_TRUE(SavePixmapPNG(pm, Path("glow.png")));
    TSprite* glow = LoadSprite(Path("glow.png"), 2);
    PositionEntity(glow, -1, 0, 0);
    ScaleSprite(glow, 1.5f, 1);
    TSprite* add = LoadSprite(Path("glow.png"), 1);
    PositionEntity(add, 1.5f, 0.5f, 0);
    RotateSprite(add, 30);
    Compare(Frame(), "sprite");
}

TEST_F(RenderGoldenTest, TwoDLayerStaysAroundThe3DPass) {
    TCamera* cam = Camera();
    CameraClsMode(cam, 0, 1);  // the game keeps its 2D background
    TMesh* cube = CreateCube();
    EntityColor(cube, 0, 0, 255);
    EntityFX(cube, 1);
    Cls();
    SetColor(200, 30, 30);
    DrawRect(0, 0, 800, 600);
    EndPlain2D();
    RenderWorld();
    BeginPlain2D();
    SetColor(30, 200, 30);
    DrawRect(390, 290, 20, 20);
    PixmapRef shot = GrabPixmap(0, 0, 800, 600);
    ASSERT_NE(shot, nullptr);
    // Full-bright and plain 2D colours come back unchanged, so exact equality holds here.
    EXPECT_EQ(Px(*shot, 10, 10)[0], 200);    // background
    EXPECT_EQ(Px(*shot, 300, 300)[2], 255);  // the cube
    EXPECT_EQ(Px(*shot, 400, 300)[1], 200);  // 2D drawn over it
    SetColor(255, 255, 255);
}

// The meshes are one triangle apart: 249 triangles (747 vertices) stay in memory and 250 (750
// vertices) get a buffer after a frame. Each triangle is a narrow strip; with 250, strip 0 starts
// at x = -1 and is 0.008 wide, and all normals face the camera.
TEST_F(RenderGoldenTest, LargeSurfacesUseBuffersAndDrawTheSame) {
    Camera();
    GameLights();
    TMesh* small = CreateMesh();
    TMesh* large = CreateMesh();
    for (auto [mesh, count] : {std::pair{small, 249}, std::pair{large, 250}}) {
        TSurface* s = CreateSurface(mesh);
        for (int i = 0; i < count; ++i) {
            const float x = -1 + 2.0f * i / count, w = 2.0f / count;
            const int v = AddVertex(s, x, -1, 0);
            AddVertex(s, x, 1, 0), AddVertex(s, x + w, 1, 0);
            AddTriangle(s, v, v + 1, v + 2);
            VertexNormal(s, v, 0, 0, -1), VertexNormal(s, v + 1, 0, 0, -1), VertexNormal(s, v + 2, 0, 0, -1);
        }
    }
    PositionEntity(small, -1.2f, 0, 0);
    PositionEntity(large, 1.2f, 0, 0);
    PixmapRef withBuffers = Frame();
    EXPECT_EQ(GetSurface(small, 1)->vbo_id[0], 0u);
    EXPECT_NE(GetSurface(large, 1)->vbo_id[0], 0u);
    TGlobal::vbo_enabled = false;
    PixmapRef fromMemory = Frame();
    EXPECT_EQ(GetSurface(large, 1)->vbo_id[0], 0u);
    ASSERT_NE(withBuffers, nullptr);
    ASSERT_NE(fromMemory, nullptr);
    // Exact over every byte: drawing from buffers and from memory must give identical pixels.
    EXPECT_EQ(0, std::memcmp(withBuffers->pixels(), fromMemory->pixels(), 800 * 600 * 4));
}

TEST_F(RenderGoldenTest, AntialiasingAveragesJitteredPasses) {
    TCamera* cam = Camera();
    CameraClsMode(cam, 0, 1);
    TMesh* cube = CreateCube();
    RotateEntity(cube, 0, 0, 20);
    EntityColor(cube, 255, 255, 255);
    EntityFX(cube, 1);
    PixmapRef plain = Frame();
    AntiAlias(4);
    PixmapRef smooth = Frame(true);
    AntiAlias(0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(smooth, nullptr);
    // Without antialiasing every pixel is background or cube; with it the edges
    // take values in between, and the 2D background (black) stays.
    auto between = [](const TPixmap& pm) {
        int n = 0;
        for (int i = 0; i < pm.width() * pm.height(); ++i) {
            const int v = pm.pixels()[i * 4];
            if (v > 20 && v < 235) ++n;
        }
        return n;
    };
    EXPECT_EQ(between(*plain), 0);
    EXPECT_GT(between(*smooth), 300);
    EXPECT_EQ(Px(*smooth, 5, 5)[0], 0);
    EXPECT_EQ(Px(*smooth, 400, 300)[0], 255);
    Compare(smooth, "antialiased");
}
