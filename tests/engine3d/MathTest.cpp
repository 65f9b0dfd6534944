/*
 * Checks the math types the entities are built on. TMatrix rows 0 to 2 hold the axes and row 3 the
 * translation, and column 3 must stay exactly (0, 0, 0, 1) after every operation. TQuaternion
 * converts to matrices and Euler angles and interpolates. TVector covers the basic vector products
 * and the yaw and pitch of a direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/Matrix.h"
#include "engine3d/Quaternion.h"
#include "engine3d/Vector.h"

namespace {

// Compares only the first three elements of a row within 1e-5; column 3 is checked separately.
void ExpectRow(const TMatrix& m, int row, float x, float y, float z) {
    EXPECT_NEAR(m.grid[row][0], x, 1e-5f) << "row " << row;
    EXPECT_NEAR(m.grid[row][1], y, 1e-5f) << "row " << row;
    EXPECT_NEAR(m.grid[row][2], z, 1e-5f) << "row " << row;
}

// Exact equality on purpose: any rounding noise in column 3 is a failure, as the inverse test
// below relies on.
void ExpectColumn3Affine(const TMatrix& m) {
    EXPECT_EQ(m.grid[0][3], 0);
    EXPECT_EQ(m.grid[1][3], 0);
    EXPECT_EQ(m.grid[2][3], 0);
    EXPECT_EQ(m.grid[3][3], 1);
}

}  // namespace

TEST(MatrixTest, ElementaryRotationsChangeTheStatedRows) {
    struct Case {
        const char* what;
        // A member-function pointer lets one loop drive all three elementary rotations.
        void (TMatrix::*op)(float);
        float r[3][3];
    };
    const Case cases[] = {
        {"yaw 90", &TMatrix::RotateYaw, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {"pitch 90", &TMatrix::RotatePitch, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        {"roll 90", &TMatrix::RotateRoll, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMatrix m;
        (m.*c.op)(90);
        for (int r = 0; r < 3; ++r)
            ExpectRow(m, r, c.r[r][0], c.r[r][1], c.r[r][2]);
        ExpectRow(m, 3, 0, 0, 0);
        ExpectColumn3Affine(m);
    }
}

TEST(MatrixTest, TranslateMovesAlongTheCurrentAxesAndScaleScalesRows) {
    TMatrix m;
    m.Translate(5, 0, 0);
    m.RotateYaw(90);
    // Translation is along the turned axes. The start (5, 0, 0) plus 1 along (0, 0, -1), 2 along y
    // and 3 along (1, 0, 0) gives (8, 2, -1).
    m.Translate(1, 2, 3);  // local x is world -z, local z is world +x
    ExpectRow(m, 3, 5 + 3, 2, -1);
    // Scale multiplies each axis row: (0, 0, -1)·2, (0, 1, 0)·3, (1, 0, 0)·4.
    m.Scale(2, 3, 4);
    ExpectRow(m, 0, 0, 0, -2);
    ExpectRow(m, 1, 0, 3, 0);
    ExpectRow(m, 2, 4, 0, 0);
    ExpectColumn3Affine(m);
}

TEST(MatrixTest, RotateAppliesYawThenPitchThenRoll) {
    TMatrix a;
    // The arguments are pitch, yaw, roll, but the matrix equals yaw, then pitch, then roll applied
    // in that order.
    a.Rotate(20, 30, 40);
    TMatrix b;
    b.RotateYaw(30);
    b.RotatePitch(20);
    b.RotateRoll(40);
    for (int r = 0; r < 4; ++r)
        ExpectRow(a, r, b.grid[r][0], b.grid[r][1], b.grid[r][2]);
    // A point turns by roll first, then pitch, then yaw.
    float x, y, z;
    // Transforming a point undoes that order, turning it by roll first, then pitch, then yaw, as
    // the chain below reproduces.
    a.TransformPoint(1, 0, 0, x, y, z);
    TMatrix roll, pitch, yaw;
    roll.RotateRoll(40), pitch.RotatePitch(20), yaw.RotateYaw(30);
    float ex, ey, ez;
    roll.TransformPoint(1, 0, 0, ex, ey, ez);
    pitch.TransformPoint(ex, ey, ez, ex, ey, ez);
    yaw.TransformPoint(ex, ey, ez, ex, ey, ez);
    EXPECT_NEAR(x, ex, 1e-5f);
    EXPECT_NEAR(y, ey, 1e-5f);
    EXPECT_NEAR(z, ez, 1e-5f);
}

TEST(MatrixTest, MultiplyAppliesTheArgumentFirstAndKeepsColumnThree) {
    TMatrix parent;
    parent.Translate(10, 0, 0);
    parent.RotateYaw(90);
    TMatrix child;
    child.Translate(1, 0, 0);
    TMatrix world = parent.Copy();
    // The child offset (1, 0, 0) is turned by the parent's yaw to (0, 0, -1) and added to (10, 0,
    // 0).
    world.Multiply(child);
    // The child's offset turns with the parent and adds to its position.
    ExpectRow(world, 3, 10, 0, -1);
    ExpectColumn3Affine(world);
}

TEST(MatrixTest, InverseUndoesATransform) {
    TMatrix m;
    m.Translate(3, -4, 5);
    m.Rotate(10, 70, -25);
    m.Scale(2, 0.5f, 3);
    TMatrix p = m.Inverse();
    // Multiply applies its argument first, so p becomes m followed by its inverse, which must be
    // the identity within 1e-5.
    p.Multiply(m);  // m, then its inverse
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(p.grid[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
}

// A camera's view matrix is the inverse of its world matrix: a w column off (0, 0, 0, 1) by
// rounding noise turns every directional light into a point light at infinity, and the scene
// goes dark. A camera looking down at a dog, raised step by step.
TEST(MatrixTest, InverseOfAnAffineMatrixIsExactlyAffine) {
    // Camera heights run from 200 to 300 in steps of 0.1, 1001 matrices in all, each aimed back
    // towards the origin.
    for (int i = 0; i <= 1000; ++i) {
        TMatrix m;
        m.Translate(60, 200 + i * 0.1f, 760);
        // The inverse's column 3 must come out exactly, not just within tolerance.
        m.Rotate(-deg::ATan2(200, std::sqrt(60.0f * 60 + 760 * 760)), deg::ATan2(60, 760), 0);
        SCOPED_TRACE(i);
        ExpectColumn3Affine(m.Inverse());
    }
}

TEST(QuaternionTest, QuatToMatWritesTheRotationAndFlushesTinyElements) {
    TMatrix m;
    // A sentinel in the translation row shows QuatToMat writes only the rotation part.
    m.grid[3][0] = 7;  // left alone
    const float s = std::sqrt(0.5f);
    // w = y = √½ is a quarter turn about y, which maps the x axis to +z and the z axis to -x.
    TQuaternion::QuatToMat(s, 0, s, 0, m);  // a quarter turn about y
    ExpectRow(m, 0, 0, 0, 1);
    ExpectRow(m, 1, 0, 1, 0);
    ExpectRow(m, 2, -1, 0, 0);
    EXPECT_EQ(m.grid[3][0], 7);
    EXPECT_EQ(m.grid[3][3], 1);
    // No element may be a tiny rounding residue: each is either exactly 0 or at least 1e-4 in
    // magnitude.
    for (auto& row : m.grid)
        for (float e : row)
            EXPECT_TRUE(e == 0 || std::fabs(e) >= 0.0001f);
}

TEST(QuaternionTest, QuatToEulerGivesAnglesThatRebuildTheSameMatrix) {
    // The angles feed an entity as rx = -pitch, ry = yaw, rz = roll; its matrix
    // must then equal the quaternion's.
    const float quats[][4] = {
        {1, 0, 0, 0},
        {0.9238795f, 0, 0.3826834f, 0},
        {0.9238795f, 0.3826834f, 0, 0},
        {0.9238795f, 0, 0, 0.3826834f},
        {0.8f, 0.2f, -0.4f, 0.4f},
        {0.5f, -0.5f, 0.5f, 0.5f},
    };
    for (const auto& q : quats) {
        // Dividing by the length makes the seven-digit table entries unit quaternions before
        // converting.
        const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        const float w = q[0] / n, x = q[1] / n, y = q[2] / n, z = q[3] / n;
        SCOPED_TRACE(::testing::Message() << w << " " << x << " " << y << " " << z);
        float pitch, yaw, roll;
        TQuaternion::QuatToEuler(w, x, y, z, pitch, yaw, roll);
        TMatrix expected;
        TQuaternion::QuatToMat(w, x, y, z, expected);
        TMatrix rebuilt;
        rebuilt.Rotate(-pitch, yaw, roll);
        for (int r = 0; r < 3; ++r)
            ExpectRow(rebuilt, r, expected.grid[r][0], expected.grid[r][1], expected.grid[r][2]);
    }
}

TEST(QuaternionTest, QuatToEulerOfSimpleTurns) {
    // s and c are the sine and cosine of 30°, so each quaternion below is a 60° turn about a
    // single axis.
    const float s = std::sin(0.5f * 60 * 0.0174532925f), c = std::cos(0.5f * 60 * 0.0174532925f);
    struct Case {
        float w, x, y, z;
        float pitch, yaw, roll;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 0},
        {c, 0, s, 0, 0, -60, 0},
        {c, s, 0, 0, 60, 0, 0},
        {c, 0, 0, s, 0, 0, -60},
    };
    // Turns about y, x and z come out as yaw -60, pitch 60 and roll -60.
    for (const Case& k : cases) {
        float p, y, r;
        TQuaternion::QuatToEuler(k.w, k.x, k.y, k.z, p, y, r);
        EXPECT_NEAR(p, k.pitch, 1e-3f);
        EXPECT_NEAR(y, k.yaw, 1e-3f);
        EXPECT_NEAR(r, k.roll, 1e-3f);
    }
}

TEST(QuaternionTest, SlerpEdgeCases) {
    const float s45 = std::sin(45 * 0.0174532925f), c45 = std::cos(45 * 0.0174532925f);
    const float s22 = std::sin(22.5f * 0.0174532925f), c22 = std::cos(22.5f * 0.0174532925f);
    struct Case {
        const char* what;
        float a[4], b[4];  // x, y, z, w
        float t;
        float c[4];
    };
    // Quaternions are listed x, y, z, w. The negative-dot case is the same rotation with its sign
    // flipped, so it must still give the short-way halfway point. With a zero dot, t = 1 returns b
    // negated.
    const Case cases[] = {
        {"equal within 0.001 gives a exactly", {0, 0, 0, 1}, {0.0009f, 0, 0, 0.9999f}, 0.7f, {0, 0, 0, 1}},
        {"halfway to a quarter turn", {0, 0, 0, 1}, {0, s45, 0, c45}, 0.5f, {0, s22, 0, c22}},
        {"end points", {0, 0, 0, 1}, {0, s45, 0, c45}, 1, {0, s45, 0, c45}},
        {"negative dot takes the short way", {0, 0, 0, 1}, {0, -s45, 0, -c45}, 0.5f, {0, s22, 0, c22}},
        {"zero dot negates b", {0, 0, 0, 1}, {1, 0, 0, 0}, 1, {-1, 0, 0, 0}},
        {"nearly equal blends linearly",
         {0, 0, 0, 1},
         {0.002f, 0, 0, 0.999998f},
         0.5f,
         {0.001f, 0, 0, 0.999999f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        float x, y, z, w;
        // The output order is x, y, z, w, followed by t.
        TQuaternion::Slerp(k.a[0], k.a[1], k.a[2], k.a[3], k.b[0], k.b[1], k.b[2], k.b[3], x, y, z, w, k.t);
        EXPECT_NEAR(x, k.c[0], 1e-5f);
        EXPECT_NEAR(y, k.c[1], 1e-5f);
        EXPECT_NEAR(z, k.c[2], 1e-5f);
        EXPECT_NEAR(w, k.c[3], 1e-5f);
    }
}

TEST(VectorTest, OperationsAndAngles) {
    const TVector a(1, 2, 3), b(-2, 0, 1);
    // The dot product is -2 + 0 + 3 = 1, and the cross product is (2·1 - 3·0, 3·(-2) - 1·1, 1·0 -
    // 2·(-2)) = (2, -7, 4).
    EXPECT_FLOAT_EQ(a.Dot(b), 1);
    const TVector c = a.Cross(b);
    EXPECT_FLOAT_EQ(c.x, 2);
    EXPECT_FLOAT_EQ(c.y, -7);
    EXPECT_FLOAT_EQ(c.z, 4);
    // 1 + 4 + 9 = 14.
    EXPECT_FLOAT_EQ(a.SquaredLength(), 14);
    EXPECT_NEAR(a.Normalize().Length(), 1, 1e-6f);
    EXPECT_NEAR(b.SetLength(3).Length(), 3, 1e-5f);
    // Normalising the zero vector yields length 0.
    EXPECT_FLOAT_EQ(TVector().Normalize().Length(), 0);
    // Yaw 0 looks along +z and grows towards -x; a positive pitch looks down.
    EXPECT_NEAR(VectorYaw(0, 0, 1), 0, 1e-5f);
    EXPECT_NEAR(VectorYaw(-1, 0, 0), 90, 1e-5f);
    // The direction (0, -1, 1) points 45° below the horizontal.
    EXPECT_NEAR(VectorPitch(0, -1, 1), 45, 1e-4f);
}
