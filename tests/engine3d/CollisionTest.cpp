/*
 * Exercises the collision system through the entity API: a type-2 wall or floor mesh and type-1
 * pivots with a radius are paired with Collisions(source type, target type, method, response).
 * Each test places a ball and calls UpdateWorld, then moves it with TranslateEntity and calls
 * UpdateWorld again. It then checks where the ball ended and what impacts were recorded on it.
 * Method 2 meets polygons, 1 spheres and 3 boxes, while response 1 stops the ball and 2 makes it
 * slide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine3DTest.h"

class CollisionTest : public Engine3DTest {
  protected:
    // A wall facing -z: a 20 x 20 quad in the plane z = 0.
    TMesh* Wall() {
        TMesh* wall = CreateMesh();
        TSurface* s = CreateSurface(wall);
        AddVertex(s, -10, -10, 0), AddVertex(s, -10, 10, 0), AddVertex(s, 10, 10, 0),
            AddVertex(s, 10, -10, 0);
        AddTriangle(s, 0, 1, 2), AddTriangle(s, 0, 2, 3);
        EntityType(wall, 2);
        return wall;
    }
    TPivot* Ball(float x, float y, float z, float radius = 1) {
        TPivot* b = CreatePivot();
        PositionEntity(b, x, y, z);
        EntityRadius(b, radius);
        EntityType(b, 1);
        return b;
    }
};

TEST_F(CollisionTest, StopAndSlideAgainstPolygons) {
    TMesh* wall = Wall();
    struct Case {
        int response;
        float endX, endZ;
    };
    // The radius-1 ball starts at z -5 and touches the wall when its centre reaches z -1, after 4
    // of its 6 units of travel, so the time is 4/6 and x is 4. Stopping ends at (4, -1). Sliding
    // keeps the remaining x movement of 2 along the wall, ending at (6, -1).
    for (const Case& c : {Case{1, 4, -1}, Case{2, 6, -1}}) {
        SCOPED_TRACE(c.response);
        // Each case starts from an empty pair list, so only this case's response is registered.
        TCollisionPair::cp_list.clear();
        Collisions(1, 2, 2, c.response);
        TPivot* ball = Ball(0, 0, -5);
        UpdateWorld();
        // Moving diagonally into the wall: stop at it, or slide along it.
        TranslateEntity(ball, 6, 0, 6);
        UpdateWorld();
        EXPECT_NEAR(EntityX(ball), c.endX, 1e-2f);
        EXPECT_NEAR(EntityZ(ball), c.endZ, 1e-2f);
        // Impact indices start at 1; index 2 is past the single impact and yields nullptr, and
        // index 0 reads as 0.
        ASSERT_EQ(CountCollisions(ball), 1);
        EXPECT_EQ(CollisionEntity(ball, 1), wall);
        EXPECT_NEAR(CollisionNZ(ball, 1), -1, 1e-4f);
        // The reported point is the contact on the wall plane, not the ball's stopped centre.
        EXPECT_NEAR(CollisionZ(ball, 1), 0, 1e-2f);
        EXPECT_NEAR(CollisionTime(ball, 1), 4.0f / 6, 1e-3f);
        EXPECT_EQ(CollisionSurface(ball, 1), GetSurface(wall, 1));
        // The impact is recorded on both sides, each looked up by the other entity's type.
        EXPECT_EQ(EntityCollided(ball, 2), wall);
        EXPECT_EQ(EntityCollided(wall, 1), ball);
        EXPECT_EQ(CollisionEntity(ball, 2), nullptr);
        EXPECT_FLOAT_EQ(CollisionX(ball, 0), 0);
        // Standing still tests nothing and clears the impacts.
        UpdateWorld();
        EXPECT_EQ(CountCollisions(ball), 0);
        FreeEntity(ball);
    }
}

// The ellipsoid is 0.5 wide and 2 tall, so after dropping 10 from y 5 onto the floor at y 0, its
// centre rests 2 units up.
TEST_F(CollisionTest, EllipsoidRadiiApply) {
    TMesh* floor = CreateMesh();
    TSurface* s = CreateSurface(floor);
    AddVertex(s, -10, 0, -10), AddVertex(s, -10, 0, 10), AddVertex(s, 10, 0, 10), AddVertex(s, 10, 0, -10);
    AddTriangle(s, 0, 1, 2), AddTriangle(s, 0, 2, 3);
    EntityType(floor, 2);
    Collisions(1, 2, 2, 1);
    TPivot* tall = Ball(0, 5, 0);
    EntityRadius(tall, 0.5f, 2);
    UpdateWorld();
    TranslateEntity(tall, 0, -10, 0);
    UpdateWorld();
    EXPECT_NEAR(EntityY(tall), 2, 1e-2f);
    EXPECT_NEAR(CollisionNY(tall, 1), 1, 1e-4f);
}

// The rock sphere has radius 2 and the ball radius 1, so moving from x -10 the ball stops at -3.
// The box test stops the ball at 18, one radius short of the box face at 19.
TEST_F(CollisionTest, SpheresAndBoxes) {
    TPivot* rock = CreatePivot();
    EntityRadius(rock, 2);
    EntityType(rock, 3);
    TPivot* crate = CreatePivot();
    PositionEntity(crate, 20, 0, 0);
    EntityType(crate, 4);
    Collisions(1, 3, 1, 1);
    Collisions(1, 4, 3, 1);
    TPivot* a = Ball(-10, 0, 0);
    UpdateWorld();
    TranslateEntity(a, 10, 0, 0);
    UpdateWorld();
    EXPECT_NEAR(EntityX(a), -3, 1e-2f);
    EXPECT_EQ(CollisionEntity(a, 1), rock);
    TPivot* b = Ball(10, 0, 0);
    UpdateWorld();
    TranslateEntity(b, 10, 0, 0);
    UpdateWorld();
    EXPECT_NEAR(EntityX(b), 18, 1e-2f);  // box from 19 to 21, radius 1
    EXPECT_NEAR(CollisionNX(b, 1), -1, 1e-4f);
    // The same pair again only changes its method and response.
    Collisions(1, 4, 1, 2);
    // Registering pair (1, 4) again replaces its method and response, so the list still holds two
    // pairs.
    EXPECT_EQ(TCollisionPair::cp_list.size(), 2u);
    EXPECT_EQ(TCollisionPair::cp_list.back().col_method, 1);
    ClearCollisions();
    EXPECT_TRUE(TCollisionPair::cp_list.empty());
}

TEST_F(CollisionTest, HiddenAndResetEntities) {
    Wall();
    Collisions(1, 2, 2, 1);
    TPivot* ball = Ball(0, 0, -5);
    UpdateWorld();
    HideEntity(ball);
    TranslateEntity(ball, 0, 0, 10);
    UpdateWorld();
    // A hidden source entity is not tested at all and moves the full 10 units.
    EXPECT_NEAR(EntityZ(ball), 5, 1e-5f);  // hidden: passes through
    ShowEntity(ball);
    PositionEntity(ball, 0, 0, -5);
    // ResetEntity makes the stored old position match the new one, so the next sweep starts at -5
    // instead of the hidden position 5.
    ResetEntity(ball);
    EXPECT_FLOAT_EQ(ball->old_z, -5);
    TranslateEntity(ball, 0, 0, 10);
    UpdateWorld();
    // Visible again, the ball stops one radius short of the wall.
    EXPECT_NEAR(EntityZ(ball), -1, 1e-2f);
    EXPECT_EQ(GetEntityType(ball), 1);
}
