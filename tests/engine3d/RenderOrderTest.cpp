/*
 * Checks how a render pass chooses and orders what it draws, calling the engine's camera and list
 * functions directly. TGlobal::RenderListAdd is tried on a bare list, then BuildRenderList on a
 * scene, where it leaves out meshes that are hidden, fully transparent or behind the camera and
 * fills alpha_order and fade_alpha. EntityInFrustum, CameraProject and UpdateSprites read matrices
 * that TCamera::PrepareMatrices computes, so each test prepares the camera first; CameraProject
 * gives 0 before any preparation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine3DTest.h"

class RenderOrderTest : public Engine3DTest {
  protected:
    // A camera at the origin looking along +z, its pass prepared.
    TCamera* Camera() {
        TCamera* cam = CreateCamera();
        cam->PrepareMatrices();
        return cam;
    }
    static std::vector<TMesh*> Listed(const std::list<TMesh*>& l) { return {l.begin(), l.end()}; }
};

// Each case adds meshes in the listed order and checks the final order. In the second case near
// (100) goes in first, solid goes ahead of it, far (400) lands between solid and near, and mid
// (225) between far and near.
TEST_F(RenderOrderTest, InsertionRules) {
    struct Entry {
        const char* name;
        int order;
        float alpha_order;
    };
    struct Case {
        const char* what;
        std::vector<Entry> added;
        std::vector<const char*> drawn;
    };
    const std::vector<Case> cases = {
        {"opaque meshes in reverse", {{"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}}, {"C", "B", "A"}},
        {"transparent farthest first, after opaque",
         {{"near", 0, 100}, {"solid", 0, 0}, {"far", 0, 400}, {"mid", 0, 225}},
         {"solid", "far", "mid", "near"}},
        {"equal distance: newcomer behind", {{"t1", 0, 50}, {"t2", 0, 50}}, {"t1", "t2"}},
        {"positive orders first, highest first, newcomer ahead of equals",
         {{"o1", 1, 0}, {"o0", 0, 0}, {"o3", 3, 0}, {"o1b", 1, 0}},
         {"o3", "o1b", "o1", "o0"}},
        {"negative orders last, -1 before -2, newcomer behind equals",
         {{"m2", -2, 0}, {"o0", 0, 0}, {"m1", -1, 0}, {"m2b", -2, 0}, {"t", 0, 10}},
         {"o0", "t", "m1", "m2", "m2b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The meshes are built directly rather than through CreateCube, so they stay out of the
        // engine's lists; the vector owns them until the case ends, the list holds only pointers.
        std::list<TMesh*> list;
        std::vector<std::unique_ptr<TMesh>> meshes;
        for (const Entry& e : c.added) {
            auto m = std::make_unique<TMesh>();
            m->name = e.name;
            m->order = e.order;
            m->alpha_order = e.alpha_order;
            TGlobal::RenderListAdd(m.get(), list);
            meshes.push_back(std::move(m));
        }
        std::vector<std::string> names;
        for (TMesh* m : list)
            names.push_back(m->name);
        EXPECT_EQ(names, std::vector<std::string>(c.drawn.begin(), c.drawn.end()));
    }
}

// Of the nine cubes, behind is behind the camera, hidden is hidden and invisible has alpha 0, so
// six are drawn. Opaque b and a come in reverse of creation, and faint at z 20 gets alpha_order
// 400, 20 squared, ahead of the nearer glass.
TEST_F(RenderOrderTest, PassBuildsTheListFromVisibleMeshes) {
    TCamera* cam = Camera();
    TMesh* a = CreateCube();
    PositionEntity(a, 0, 0, 10);
    TMesh* b = CreateCube();
    PositionEntity(b, 1, 0, 12);
    TMesh* behind = CreateCube();
    PositionEntity(behind, 0, 0, -10);
    TMesh* hidden = CreateCube();
    PositionEntity(hidden, 0, 0, 10);
    HideEntity(hidden);
    TMesh* invisible = CreateCube();
    PositionEntity(invisible, 0, 0, 10);
    EntityAlpha(invisible, 0);
    TMesh* faint = CreateCube();
    PositionEntity(faint, 0, 0, 20);
    EntityAlpha(faint, 0.01f);
    TMesh* glass = CreateCube();
    PositionEntity(glass, 0, 0, 10);
    EntityAlpha(glass, 0.5f);
    TMesh* first = CreateCube();
    PositionEntity(first, 0, 0, 30);
    EntityOrder(first, 1);
    TMesh* last = CreateCube();
    PositionEntity(last, 0, 0, 30);
    EntityOrder(last, -1);
    const auto drawn = Listed(TGlobal::BuildRenderList(cam));
    EXPECT_EQ(drawn, (std::vector<TMesh*>{first, b, a, faint, glass, last}));
    EXPECT_FLOAT_EQ(faint->alpha_order, 400);
    EXPECT_FLOAT_EQ(a->alpha_order, 0);
}

// fade_alpha is 0 up to the near distance 10 and 1 from the far distance 20 on; z 15, halfway,
// gives 0.5. Each cube is freed so the next case has one mesh.
TEST_F(RenderOrderTest, AutoFadeReducesAlphaWithDistance) {
    TCamera* cam = Camera();
    struct Case {
        float z, fade;
    };
    for (const Case& c : {Case{5, 0}, Case{10, 0}, Case{15, 0.5f}, Case{20, 1}, Case{50, 1}}) {
        TMesh* m = CreateCube();
        PositionEntity(m, 0, 0, c.z);
        EntityAutoFade(m, 10, 20);
        TGlobal::BuildRenderList(cam);
        EXPECT_NEAR(m->fade_alpha, c.fade, 1e-5f) << c.z;
        FreeEntity(m);
    }
    // A faded mesh counts as transparent.
    TMesh* m = CreateCube();
    PositionEntity(m, 0, 0, 15);
    EntityAutoFade(m, 10, 20);
    TGlobal::BuildRenderList(cam);
    EXPECT_GT(m->alpha_order, 0);
}

TEST_F(RenderOrderTest, ViewAnglesAtZoomOne) {
    TCamera* cam = Camera();
    // The horizontal half-angle is 45 degrees, tangent 1, and the vertical tangent is 600 / 800 =
    // 0.75, so at z 100 the edges lie at x ±100 and y ±75.
    const float horizontal = std::tan(45.0f * 0.0174532925f), vertical = 0.75f;  // 36.87 degrees
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {horizontal * 0.99f, 0, true},   {horizontal * 1.01f, 0, false}, {-horizontal * 0.99f, 0, true},
        {-horizontal * 1.01f, 0, false}, {0, vertical * 0.99f, true},    {0, vertical * 1.01f, false},
        {0, -vertical * 1.01f, false},
    };
    TPivot* p = CreatePivot();
    for (const Case& c : cases) {
        PositionEntity(p, c.x * 100, c.y * 100, 100);
        EXPECT_EQ(cam->EntityInFrustum(p) > 0, c.inside) << c.x << " " << c.y;
    }
    // Beyond the far plane, or behind the near one.
    PositionEntity(p, 0, 0, 1001);
    EXPECT_EQ(cam->EntityInFrustum(p), 0);
    PositionEntity(p, 0, 0, 0.5f);
    EXPECT_EQ(cam->EntityInFrustum(p), 0);
    // A radius reaching into the view counts.
    p->cull_radius = 3;
    // This centre is 2 beyond the right edge in x, about 2 / √2 ≈ 1.41 from the slanted edge
    // plane, so radius 3 reaches into the view.
    PositionEntity(p, horizontal * 100 + 2, 0, 100);
    EXPECT_GT(cam->EntityInFrustum(p), 0);
    // The result is the distance from the near plane plus the radius.
    PositionEntity(p, 0, 0, 50);
    EXPECT_NEAR(cam->EntityInFrustum(p), 50 - 1 + 3, 1e-3f);
    // Zoom 2 halves the tangent of the view.
    CameraZoom(cam, 2);
    cam->PrepareMatrices();
    p->cull_radius = 0;
    // At zoom 2 the edge at z 100 moves to x 50, so 60 is outside and 40 inside; PrepareMatrices
    // ran again because the frustum comes from the prepared matrices.
    PositionEntity(p, 60, 0, 100);
    EXPECT_EQ(cam->EntityInFrustum(p), 0);
    PositionEntity(p, 40, 0, 100);
    EXPECT_GT(cam->EntityInFrustum(p), 0);
}

TEST_F(RenderOrderTest, MeshCullingUsesBoundsAndScale) {
    TCamera* cam = Camera();
    TMesh* m = CreateCube();
    PositionMesh(m, 50, 0, 0);  // the geometry lies off to the side of the entity
    PositionEntity(m, -50, 0, 100);
    // Bounds are taken after PositionMesh moved the geometry; entity -50 plus offset 50 puts their
    // centre at x 0.
    m->GetBounds();
    EXPECT_GT(cam->EntityInFrustum(m), 0);
    PositionEntity(m, 60, 0, 100);  // bounds centre at 110
    EXPECT_EQ(cam->EntityInFrustum(m), 0);
    ScaleEntity(m, 0.5f, 0.5f, 0.5f);  // bounds centre at 60 + 25
    EXPECT_GT(cam->EntityInFrustum(m), 0);
}

TEST_F(RenderOrderTest, CameraProjectUsesTheLastPass) {
    TCamera* cam = CreateCamera();
    CameraProject(cam, 0, 0, 10);
    EXPECT_FLOAT_EQ(ProjectedX(), 0);  // no pass yet
    cam->PrepareMatrices();
    CameraProject(cam, 0, 0, 10);
    EXPECT_NEAR(ProjectedX(), 400, 1e-3f);
    EXPECT_NEAR(ProjectedY(), 300, 1e-3f);
    EXPECT_GT(ProjectedZ(), 0);
    EXPECT_LT(ProjectedZ(), 1);
    // (5, 3.75, 5) has x / z = 1 and y / z = 0.75, the view's edges, so it lands at x 800 and on
    // row 0; screen y counts downwards.
    CameraProject(cam, 5, 3.75f, 5);  // right and top edges
    EXPECT_NEAR(ProjectedX(), 800, 1e-2f);
    EXPECT_NEAR(ProjectedY(), 0, 1e-2f);
    // With a 400x300 viewport the centre point gives 200, 150, measured from the viewport's own
    // corner.
    CameraViewport(cam, 100, 50, 400, 300);
    cam->PrepareMatrices();
    CameraProject(cam, 0, 0, 10);
    EXPECT_NEAR(ProjectedX(), 200, 1e-3f);
    EXPECT_NEAR(ProjectedY(), 150, 1e-3f);
}

// In the default mode the sprite's 3x3 part copies the camera's and mat_sp adds the scales 2 and
// 3. After SpriteViewMode 2 and a yaw of 90, mat_sp's x axis, scaled by 2, ends in z component -2,
// so the sprite's own rotation is used.
TEST_F(RenderOrderTest, SpritesFaceTheCameraOrKeepTheirOwnMatrix) {
    TCamera* cam = CreateCamera();
    RotateEntity(cam, 20, 30, 0);
    cam->PrepareMatrices();
    TSprite* s = CreateSprite();
    PositionEntity(s, 1, 2, 30);
    ScaleSprite(s, 2, 3);
    HandleSprite(s, 0.5f, 0);
    std::list<TMesh*> list{s};
    TGlobal::UpdateSprites(cam, list);
    // Camera orientation, own position.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(s->mat.grid[r][c], cam->mat.grid[r][c], 1e-6f);
    EXPECT_FLOAT_EQ(EntityX(s, 1), 1);
    EXPECT_FLOAT_EQ(EntityZ(s, 1), 30);
    const TMatrix& sp = s->mat_sp;
    EXPECT_NEAR(sp.grid[0][0], cam->mat.grid[0][0] * 2, 1e-5f);
    EXPECT_NEAR(sp.grid[1][1], cam->mat.grid[1][1] * 3, 1e-5f);
    // The handle moves the quad by half a scaled unit to the left.
    EXPECT_NEAR(sp.grid[3][0], 1 - 0.5f * 2 * cam->mat.grid[0][0], 1e-5f);
    SpriteViewMode(s, 2);
    RotateEntity(s, 0, 90, 0);
    TGlobal::UpdateSprites(cam, list);
    EXPECT_NEAR(sp.grid[0][2], -2, 1e-5f);
}
