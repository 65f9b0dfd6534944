/*
 * Tests the entity transform and scene-graph functions against the values they store and return. Z
 * positions and pitch are kept negated inside the entity and its matrix but read back as given,
 * and world values come from the parent chain. Other tests cover the eight-light limit, light and
 * camera settings stored as fractions or reciprocals, antialias pass counts, reparenting, child
 * lookup, and how freeing and copying treat a subtree and the global lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine3DTest.h"

using SceneGraphTest = Engine3DTest;

TEST_F(SceneGraphTest, ZIsStoredNegatedAndReadBackAsGiven) {
    TPivot* p = CreatePivot();
    PositionEntity(p, 1, 2, 5);
    EXPECT_FLOAT_EQ(EntityZ(p), 5);
    EXPECT_FLOAT_EQ(p->pz, -5);
    EXPECT_FLOAT_EQ(EntityZ(p, 1), 5);
    // Row 3 of mat holds the translation, and its z is negated as well.
    EXPECT_FLOAT_EQ(p->mat.grid[3][2], -5);
    RotateEntity(p, 30, 40, 50);
    EXPECT_FLOAT_EQ(p->rx, -30);
    EXPECT_FLOAT_EQ(EntityPitch(p), 30);
    EXPECT_FLOAT_EQ(EntityYaw(p), 40);
    EXPECT_FLOAT_EQ(EntityRoll(p), 50);
}

TEST_F(SceneGraphTest, WorldValuesFollowTheParentChain) {
    TPivot* parent = CreatePivot();
    PositionEntity(parent, 10, 0, 0);
    RotateEntity(parent, 0, 90, 0);
    ScaleEntity(parent, 2, 2, 2);
    TPivot* child = CreatePivot(parent);
    PositionEntity(child, 0, 0, 1);  // one unit ahead of the parent, scaled by 2
    // Yaw 90 turns +z towards -x.
    EXPECT_NEAR(EntityX(child, 1), 8, 1e-5f);
    EXPECT_NEAR(EntityZ(child, 1), 0, 1e-5f);
    EXPECT_NEAR(EntityYaw(child, 1), 90, 1e-4f);
    EXPECT_FLOAT_EQ(EntityScaleX(child, 1), 2);
    // Positioning in world space undoes the parent's transform.
    PositionEntity(child, 10, 4, 6, 1);
    EXPECT_NEAR(EntityX(child, 1), 10, 1e-4f);
    EXPECT_NEAR(EntityY(child, 1), 4, 1e-4f);
    EXPECT_NEAR(EntityZ(child, 1), 6, 1e-4f);
    // Moving the parent carries the child at once.
    MoveEntity(parent, 0, 0, 1);
    EXPECT_NEAR(EntityX(parent, 1), 9, 1e-5f);
    EXPECT_NEAR(EntityX(child, 1), 9, 1e-4f);
}

// The scale of 5 does not stretch the move: after yaw -90, 2 units forward give x 2, not 10.
// TranslateEntity then moves 3 along world z whatever the rotation.
TEST_F(SceneGraphTest, MoveEntityUsesOwnRotationButNotScale) {
    TPivot* p = CreatePivot();
    ScaleEntity(p, 5, 5, 5);
    RotateEntity(p, 0, -90, 0);
    MoveEntity(p, 0, 0, 2);
    EXPECT_NEAR(EntityX(p), 2, 1e-5f);
    EXPECT_NEAR(EntityZ(p), 0, 1e-5f);
    TranslateEntity(p, 0, 0, 3);
    EXPECT_NEAR(EntityZ(p), 3, 1e-5f);
}

TEST_F(SceneGraphTest, TurnEntityIgnoresGlob) {
    TPivot* parent = CreatePivot();
    RotateEntity(parent, 10, 20, 30);
    TPivot* a = CreatePivot(parent);
    TPivot* b = CreatePivot(parent);
    TurnEntity(a, 5, 15, 25, 0);
    TurnEntity(b, 5, 15, 25, 1);
    // Under a rotated parent, glob 0 and glob 1 give the same stored angles, and a starts at pitch
    // 0 so it ends at 5.
    EXPECT_FLOAT_EQ(a->rx, b->rx);
    EXPECT_FLOAT_EQ(a->ry, b->ry);
    EXPECT_FLOAT_EQ(a->rz, b->rz);
    EXPECT_FLOAT_EQ(EntityPitch(a), 5);
}

TEST_F(SceneGraphTest, PointEntityFacesTheTarget) {
    // The game's camera: at (0, 600, -1000) looking at a mesh at the origin.
    TCamera* cam = CreateCamera();
    PositionEntity(cam, 0, 600, -1000);
    TPivot* target = CreatePivot();
    PointEntity(cam, target);
    EXPECT_NEAR(EntityYaw(cam), 0, 1e-4f);
    // The camera is 600 up and 1000 back, so the pitch is atan(600 / 1000), about 31 degrees, and
    // the yaw stays 0.
    EXPECT_NEAR(EntityPitch(cam), std::atan2(600.0f, 1000.0f) * 57.2957795f, 1e-3f);
    // Its forward axis now points at the target.
    TFormVector(0, 0, 1, cam, nullptr);
    EXPECT_NEAR(TFormedX(), 0, 1e-5f);
    EXPECT_NEAR(TFormedY() / TFormedZ(), -0.6f, 1e-4f);
    EXPECT_GT(TFormedZ(), 0);
    // Sideways too.
    PositionEntity(target, -50, 600, -1000);
    PointEntity(cam, target);
    TFormVector(0, 0, 1, cam, nullptr);
    // A target 50 to the left at the camera's own height turns forward to (-1, 0, 0), and DeltaYaw
    // to it is then 0.
    EXPECT_NEAR(TFormedX(), -1, 1e-5f);
    EXPECT_NEAR(DeltaYaw(cam, target), 0, 1e-3f);
}

TEST_F(SceneGraphTest, HiddenCountsAncestors) {
    TPivot* parent = CreatePivot();
    TPivot* child = CreatePivot(parent);
    HideEntity(parent);
    // The parent's hiding is reported while the child's own hide field stays 0, so showing the
    // parent is enough to show the child.
    EXPECT_EQ(Hidden(child), 1);
    EXPECT_EQ(child->hide, 0);
    ShowEntity(parent);
    EXPECT_EQ(Hidden(child), 0);
}

TEST_F(SceneGraphTest, NinthLightIsRefused) {
    std::vector<TLight*> lights;
    for (int i = 0; i < 8; ++i) {
        TLight* l = CreateLight(1);
        ASSERT_NE(l, nullptr);
        LightColor(l, 10 * i, 0, 0);
        lights.push_back(l);
    }
    EXPECT_EQ(CreateLight(2), nullptr);
    EXPECT_EQ(TGlobal::no_lights, 8);
    EXPECT_EQ(TGlobal::light_list.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(lights[i]->red, 10.0f * i / 255.0f);
    // Freeing one makes room again.
    FreeEntity(lights[3]);
    EXPECT_NE(CreateLight(2), nullptr);
}

TEST_F(SceneGraphTest, LightAndCameraSettingsAreStoredAsStated) {
    TLight* l = CreateLight(3);
    LightRange(l, 3000);
    // Range is kept as its reciprocal, 1 / 3000; colour 51 becomes 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(l->range, 1.0f / 3000);
    LightColor(l, 255, 0, 51);
    EXPECT_FLOAT_EQ(l->blue, 0.2f);
    TCamera* cam = CreateCamera();
    EXPECT_EQ(cam->vwidth, 800);
    EXPECT_EQ(cam->vheight, 600);
    CameraViewport(cam, 10, 20, 300, 200);
    // vy counts from the bottom: 600 - 200 - 20 = 380 for a viewport 20 from the top.
    EXPECT_EQ(cam->vy, 600 - 200 - 20);
    CameraClsColor(cam, 255, 51, 0);
    EXPECT_FLOAT_EQ(cam->cls_g, 0.2f);
}

TEST_F(SceneGraphTest, AntiAliasPassCounts) {
    struct Case {
        int samples;
        int on;
        int passes;
    };
    // 1 gives 2 passes, 2 to 6, 8, 9, 12 and 16 give that many, and 7, 10 and 32 leave
    // antialiasing off with aa_samples 0; every jitter offset lies in 0 to 1.
    const Case cases[] = {{0, 0, 0}, {1, 1, 2}, {2, 1, 2}, {3, 1, 3},  {4, 1, 4},   {5, 1, 5},   {6, 1, 6},
                          {7, 0, 0}, {8, 1, 8}, {9, 1, 9}, {10, 0, 0}, {12, 1, 12}, {16, 1, 16}, {32, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        AntiAlias(c.samples);
        EXPECT_EQ(TGlobal::aa, c.on);
        if (c.on) {
            EXPECT_EQ(TGlobal::aa_samples, c.passes);
            EXPECT_EQ(static_cast<int>(TGlobal::aa_jitter.size()), c.passes);
            for (const auto& j : TGlobal::aa_jitter) {
                EXPECT_GE(j[0], 0);
                EXPECT_LE(j[0], 1);
                EXPECT_GE(j[1], 0);
                EXPECT_LE(j[1], 1);
            }
        } else if (c.samples != 0) {
            EXPECT_EQ(TGlobal::aa_samples, 0);
        }
    }
    AntiAlias(4);
    EXPECT_FLOAT_EQ(TGlobal::aa_jitter[1][0], 0.125f);
    EXPECT_FLOAT_EQ(TGlobal::aa_jitter[1][1], 0.75f);
}

TEST_F(SceneGraphTest, EntityParentKeepsTheWorldPlaceOrTheLocalValues) {
    TPivot* a = CreatePivot();
    PositionEntity(a, 10, 0, 0);
    RotateEntity(a, 0, 90, 0);
    TPivot* e = CreatePivot();
    PositionEntity(e, 1, 2, 3);
    // glob 1 keeps e's world place, so its world values stay (1, 2, 3); glob 0 below keeps f's
    // local values instead.
    EntityParent(e, a, 1);
    EXPECT_EQ(GetParent(e), a);
    EXPECT_NEAR(EntityX(e, 1), 1, 1e-4f);
    EXPECT_NEAR(EntityY(e, 1), 2, 1e-4f);
    EXPECT_NEAR(EntityZ(e, 1), 3, 1e-4f);
    TPivot* f = CreatePivot();
    PositionEntity(f, 1, 2, 3);
    EntityParent(f, a, 0);
    EXPECT_NEAR(EntityX(f), 1, 1e-5f);
    EXPECT_NEAR(EntityX(f, 1), 7, 1e-4f);  // local z 3 turned towards world -x
    // Unparenting keeps the world place, so f's local x becomes 7, and a is left with e alone.
    EntityParent(f, nullptr);
    EXPECT_EQ(GetParent(f), nullptr);
    EXPECT_NEAR(EntityX(f), 7, 1e-4f);
    EXPECT_EQ(CountChildren(a), 1);
}

TEST_F(SceneGraphTest, ChildrenAreFoundByNumberAndName) {
    TPivot* root = CreatePivot();
    TPivot* a = CreatePivot(root);
    TPivot* b = CreatePivot(root);
    TPivot* deep = CreatePivot(a);
    NameEntity(a, "a"), NameEntity(b, "b"), NameEntity(deep, "deep");
    // Child numbers start at 1 and count direct children only; FindChild also searches deeper and
    // finds the grandchild by name.
    EXPECT_EQ(GetChild(root, 1), a);
    EXPECT_EQ(GetChild(root, 2), b);
    EXPECT_EQ(GetChild(root, 3), nullptr);
    EXPECT_EQ(FindChild(root, "deep"), deep);
    EXPECT_EQ(FindChild(root, "none"), nullptr);
}

TEST_F(SceneGraphTest, FreeEntityRemovesTheSubtreeFromEveryList) {
    TMesh* m = CreateCube();
    TMesh* child = CreateSphere(4, m);
    EntityPickMode(child, 2);
    EntityType(child, 5);
    TCamera* cam = CreateCamera(m);
    const std::size_t before = TGlobal::entity_list.size();
    EXPECT_EQ(before, 3u);
    // Freeing the root frees the sphere and camera under it too, and takes them out of the entity,
    // camera, pick and type 5 lists.
    FreeEntity(m);
    EXPECT_TRUE(TGlobal::entity_list.empty());
    EXPECT_TRUE(TGlobal::camera_list.empty());
    EXPECT_TRUE(TPick::ent_list.empty());
    EXPECT_TRUE(TGlobal::entity_type_list[5].empty());
    (void)cam;
}

TEST_F(SceneGraphTest, CameraListIsKeptInOrder) {
    TCamera* a = CreateCamera();
    TCamera* b = CreateCamera();
    TCamera* c = CreateCamera();
    EntityOrder(c, 2);
    EntityOrder(a, -1);
    std::vector<TEntity*> order(TGlobal::camera_list.begin(), TGlobal::camera_list.end());
    // Higher orders come first: c at 2, b at 0, a at -1.
    EXPECT_EQ(order, (std::vector<TEntity*>{c, b, a}));
}

TEST_F(SceneGraphTest, CopyEntityCopiesTheTreeAndItsSettings) {
    TPivot* root = CreatePivot();
    NameEntity(root, "root");
    PositionEntity(root, 1, 2, 3);
    HideEntity(root);
    TMesh* m = CreateCube(root);
    EntityPickMode(m, 2);
    EntityColor(m, 255, 0, 0);
    // The copy keeps name and position but not the hidden state; its mesh child is a new entity
    // that keeps pick mode and brush colour and joins the pick list, while its surfaces are the
    // original's.
    TEntity* copy = CopyEntity(root);
    EXPECT_EQ(EntityName(copy), "root");
    EXPECT_EQ(copy->hide, 0);
    EXPECT_FLOAT_EQ(EntityZ(copy, 1), 3);
    ASSERT_EQ(CountChildren(copy), 1);
    auto* mc = dynamic_cast<TMesh*>(GetChild(copy, 1));
    ASSERT_NE(mc, nullptr);
    EXPECT_NE(mc, m);
    EXPECT_EQ(mc->pick_mode, 2);
    EXPECT_EQ(TPick::ent_list.size(), 2u);
    EXPECT_FLOAT_EQ(mc->brush.green, 0);
    EXPECT_EQ(mc->surf_list[0], m->surf_list[0]);  // shared geometry
}
