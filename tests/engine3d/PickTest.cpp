#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Engine3DTest.h"

using namespace fixture;

class PickTest : public Engine3DTest {
  protected:
    // A camera at z -10 looking along +z, its pass prepared.
    TCamera* Camera() {
        TCamera* cam = CreateCamera();
        PositionEntity(cam, 0, 0, -10);
        cam->PrepareMatrices();
        return cam;
    }
};

TEST_F(PickTest, CameraPickFindsTheNearestMesh) {
    TCamera* cam = CreateCamera();
    PositionEntity(cam, 0, 0, -10);
    TMesh* front = CreateCube();
    EntityPickMode(front, 2);
    TMesh* back = CreateCube();
    PositionEntity(back, 0, 0, 5);
    EntityPickMode(back, 2);
    // No pass yet: nothing to unproject with.
    EXPECT_EQ(CameraPick(cam, 400, 300), nullptr);
    cam->PrepareMatrices();
    EXPECT_EQ(CameraPick(cam, 400, 300), front);
    EXPECT_EQ(PickedEntity(), front);
    EXPECT_GT(PickedTime(), 0);
    EXPECT_LT(PickedTime(), 1);
    EXPECT_NEAR(PickedZ(), -1, 1e-4f);
    EXPECT_NEAR(PickedNZ(), -1, 1e-5f);
    EXPECT_EQ(PickedSurface(), GetSurface(front, 1));
    const int tri = PickedTriangle();
    EXPECT_GE(tri, 0);
    EXPECT_LT(tri, 12);
    EXPECT_NEAR(GetSurface(front, 1)->TriangleNZ(tri), -1, 1e-5f);
    // Screen y runs down: a point above the centre is picked above it.
    HideEntity(front);
    EXPECT_EQ(CameraPick(cam, 400, 300 - 20), back);
    EXPECT_GT(PickedY(), 0);
}

TEST_F(PickTest, AMissClearsOnlyTheEntityAndTime) {
    Camera();
    TMesh* m = CreateCube();
    EntityPickMode(m, 2);
    ASSERT_EQ(LinePick(0, 0, -10, 0, 0, 20), m);
    const float x = PickedX(), z = PickedZ(), nz = PickedNZ();
    TSurface* s = PickedSurface();
    EXPECT_EQ(LinePick(5, 5, -10, 0, 0, 20), nullptr);
    EXPECT_EQ(PickedEntity(), nullptr);
    EXPECT_FLOAT_EQ(PickedTime(), 1);
    EXPECT_FLOAT_EQ(PickedX(), x);
    EXPECT_FLOAT_EQ(PickedZ(), z);
    EXPECT_FLOAT_EQ(PickedNZ(), nz);
    EXPECT_EQ(PickedSurface(), s);
}

TEST_F(PickTest, HiddenEntitiesAndHiddenParentsAreNeverPicked) {
    TPivot* parent = CreatePivot();
    TMesh* m = CreateCube(parent);
    EntityPickMode(m, 2);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20), m);
    HideEntity(parent);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20), nullptr);
    ShowEntity(parent);
    HideEntity(m);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20), nullptr);
    ShowEntity(m);
    EntityPickMode(m, 0);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20), nullptr);
}

TEST_F(PickTest, SpherePickingIgnoresScale) {
    TPivot* p = CreatePivot();
    ScaleEntity(p, 10, 10, 10);
    EntityPickMode(p, 1);
    EXPECT_EQ(LinePick(1.5f, 0, -10, 0, 0, 20), nullptr);
    EXPECT_EQ(LinePick(0.5f, 0, -10, 0, 0, 20), p);
    EXPECT_NEAR(PickedZ(), -std::sqrt(0.75f), 1e-4f);
    // The ray's radius adds to the sphere's.
    EXPECT_EQ(LinePick(1.5f, 0, -10, 0, 0, 20, 1), p);
    // A ray starting inside the sphere does not count its entry.
    EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 20), nullptr);
}

TEST_F(PickTest, BoxPickingUsesTheBoxWithoutScale) {
    TPivot* p = CreatePivot();
    EntityPickMode(p, 3);
    EntityBox(p, -1, -2, -1, 2, 4, 2);
    ScaleEntity(p, 5, 5, 5);
    EXPECT_EQ(LinePick(0, 1.5f, -10, 0, 0, 20), p);
    EXPECT_NEAR(PickedZ(), -1, 1e-4f);
    EXPECT_EQ(LinePick(0, 2.5f, -10, 0, 0, 20), nullptr);
    // Turned a quarter turn, the box's long side faces the ray.
    RotateEntity(p, 0, 0, 90);
    EXPECT_EQ(LinePick(1.5f, 0, -10, 0, 0, 20), p);
    EXPECT_NEAR(PickedNZ(), -1, 1e-4f);
    EXPECT_EQ(LinePick(0, 1.5f, -10, 0, 0, 20), nullptr);
}

TEST_F(PickTest, PolygonPickingUsesTheFullTransformAndRestPose) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    EntityPickMode(arm, 2);
    SetAnimTime(arm, 10);  // the upper part is posed down beside the lower one
    EXPECT_EQ(LinePick(0, 3.5f, -10, 0, 0, 20), arm);
    PositionEntity(arm, 10, 0, 0);
    ScaleEntity(arm, 2, 2, 2);
    EXPECT_EQ(LinePick(0, 3.5f, -10, 0, 0, 20), nullptr);
    EXPECT_EQ(LinePick(11.5f, 7.5f, -10, 0, 0, 20), arm);
    EXPECT_NEAR(PickedX(), 11.5f, 1e-4f);
    EXPECT_NEAR(PickedZ(), 0, 1e-4f);
    EXPECT_EQ(LinePick(12.5f, 7.5f, -10, 0, 0, 20), nullptr);
    // From behind, the back of the strip is hit too.
    EXPECT_EQ(LinePick(11.5f, 7.5f, 10, 0, 0, -20), arm);
    EXPECT_NEAR(PickedNZ(), 1, 1e-4f);
}

TEST_F(PickTest, RayRadiusHitsEarlierAndAtEdges) {
    TMesh* wall = CreateMesh();
    TSurface* s = CreateSurface(wall);
    AddVertex(s, -1, -1, 0), AddVertex(s, -1, 1, 0), AddVertex(s, 1, 1, 0), AddVertex(s, 1, -1, 0);
    AddTriangle(s, 0, 1, 2), AddTriangle(s, 0, 2, 3);
    EntityPickMode(wall, 2);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20, 1), wall);
    EXPECT_NEAR(PickedTime(), 9.0f / 20, 1e-4f);
    EXPECT_NEAR(PickedZ(), 0, 1e-4f);  // the contact point on the wall
    EXPECT_EQ(LinePick(1.5f, 0, -10, 0, 0, 20, 0), nullptr);
    EXPECT_EQ(LinePick(1.5f, 0, -10, 0, 0, 20, 1), wall);  // grazes the edge
    EXPECT_NEAR(PickedX(), 1, 1e-3f);
    EXPECT_NEAR(PickedZ(), 0, 1e-3f);
}

TEST_F(PickTest, EntityPickAndEntityVisible) {
    TMesh* wall = CreateCube();
    ScaleEntity(wall, 5, 5, 0.1f);
    EntityPickMode(wall, 2);
    TPivot* eye = CreatePivot();
    PositionEntity(eye, 0, 0, -10);
    TPivot* target = CreatePivot();
    PositionEntity(target, 0, 0, 10);
    EXPECT_EQ(EntityPick(eye, 20), wall);
    EXPECT_EQ(EntityPick(eye, 5), nullptr);
    TurnEntity(eye, 0, 180, 0);
    EXPECT_EQ(EntityPick(eye, 20), nullptr);
    // EntityVisible keeps every pick result as it was.
    ASSERT_EQ(LinePick(0, 0, -10, 0, 0, 20), wall);
    const float t = PickedTime(), z = PickedZ();
    EXPECT_EQ(EntityVisible(eye, target), 0);
    EXPECT_EQ(PickedEntity(), wall);
    EXPECT_FLOAT_EQ(PickedTime(), t);
    EXPECT_FLOAT_EQ(PickedZ(), z);
    PositionEntity(target, 0, 0, -5);
    EXPECT_EQ(EntityVisible(eye, target), 1);
    // Hitting the target itself counts as visible.
    PositionEntity(target, 0, 0, 10);
    TMesh* shield = CreateCube(target);
    EntityPickMode(shield, 2);
    HideEntity(wall);
    EXPECT_EQ(EntityVisible(eye, shield), 1);
}

TEST_F(PickTest, CollisionTreeLeavesHoldAtMostSixteenTriangles) {
    TMesh* ball = CreateSphere(40);
    EntityPickMode(ball, 2);
    TColTree::TreeCheck(ball);
    const auto& tree = ball->col_tree->c_col_tree;
    ASSERT_NE(tree, nullptr);
    std::multiset<int> seen;
    for (const auto& node : tree->nodes()) {
        if (node.left >= 0) {
            EXPECT_TRUE(node.tris.empty());
            continue;
        }
        EXPECT_LE(node.tris.size(), 16u);
        seen.insert(node.tris.begin(), node.tris.end());
    }
    EXPECT_EQ(seen.size(), tree->triangles().size());
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), seen.size());
    // The first split is along the longest extent: a sphere stretched along z.
    TMesh* stretched = CreateSphere(8);
    ScaleMesh(stretched, 1, 1, 5);
    TColTree::TreeCheck(stretched);
    const auto& t2 = stretched->col_tree->c_col_tree;
    const auto& left = t2->nodes()[t2->nodes()[0].left].box;
    const auto& right = t2->nodes()[t2->nodes()[0].right].box;
    EXPECT_LT(left.b.z, right.b.z);
    EXPECT_LT(left.a.z, right.a.z);
}

TEST_F(PickTest, TreeFollowsGeometryChangesAndIsSharedByCopies) {
    TMesh* m = CreateCube();
    EntityPickMode(m, 2);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20), m);
    auto* copy = dynamic_cast<TMesh*>(CopyEntity(m));
    EXPECT_EQ(copy->col_tree, m->col_tree);
    EXPECT_EQ(copy->pick_mode, 2);
    PositionEntity(copy, 10, 0, 0);
    EXPECT_EQ(LinePick(10, 0, -10, 0, 0, 20), copy);
    PositionMesh(m, 0, 0, 3);
    EXPECT_EQ(LinePick(0, 0, -10, 0, 0, 20), m);
    EXPECT_NEAR(PickedZ(), 2, 1e-4f);
}

// A pixel turned into a point of a plane projects back onto that pixel, for a
// camera looking down at the floor as the main screen's does.
TEST_F(PickTest, ScreenPointsOnPlanesProjectBackOntoTheirPixels) {
    TCamera* cam = CreateCamera();
    PositionEntity(cam, 0, 600, -1000);
    TEntity* target = CreatePivot();
    PointEntity(cam, target, 0);
    float x = 0, y = 0, z = 0;
    EXPECT_FALSE(cam->ScreenToPlaneY(400, 300, 0, x, z)) << "no pass yet";
    cam->PrepareMatrices();
    const struct { float sx, sy; } pixels[] = {{400, 300}, {20, 580}, {780, 250}, {123, 401}};
    for (const auto& p : pixels) {
        ASSERT_TRUE(cam->ScreenToPlaneY(p.sx, p.sy, -50, x, z)) << p.sx << "," << p.sy;
        CameraProject(cam, x, -50, z);
        EXPECT_NEAR(ProjectedX(), p.sx, 0.05f);
        EXPECT_NEAR(ProjectedY(), p.sy, 0.05f);
        ASSERT_TRUE(cam->ScreenToPlaneZ(p.sx, p.sy, -600, x, y));
        CameraProject(cam, x, y, -600);
        EXPECT_NEAR(ProjectedX(), p.sx, 0.05f);
        EXPECT_NEAR(ProjectedY(), p.sy, 0.05f);
    }
    // The floor lies below the camera: the top of the frame looks over its horizon,
    // and a plane behind the camera is never hit.
    EXPECT_FALSE(cam->ScreenToPlaneY(400, 0, -50, x, z));
    EXPECT_FALSE(cam->ScreenToPlaneZ(400, 300, -2000, x, y));
}
