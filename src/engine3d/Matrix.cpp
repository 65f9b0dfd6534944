/*
 * Implements TMatrix's row-vector transforms and the degree-based trigonometry. Translate, Scale,
 * the rotations and Multiply each pre-multiply the current matrix and touch only the first three
 * columns, so column 3 keeps its (0, 0, 0, 1). As a result, the step called last acts first on a
 * point. Only Inverse works on all sixteen entries.
 */
#include "engine3d/Matrix.h"

#include <cmath>

namespace deg {
float Sin(float a) {
    // The angle is converted and evaluated in double, then rounded to float once at the end.
    return static_cast<float>(std::sin(static_cast<double>(a) * kDegToRad));
}
float Cos(float a) {
    return static_cast<float>(std::cos(static_cast<double>(a) * kDegToRad));
}
float Tan(float a) {
    return static_cast<float>(std::tan(static_cast<double>(a) * kDegToRad));
}
float ATan(float v) {
    return static_cast<float>(std::atan(static_cast<double>(v)) * kRadToDeg);
}
float ATan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) * kRadToDeg);
}
float ACos(float v) {
    return static_cast<float>(std::acos(static_cast<double>(v)) * kRadToDeg);
}
}  // namespace deg

void TMatrix::LoadIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid[r][c] = r == c ? 1.0f : 0.0f;
}

TMatrix TMatrix::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = grid[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A pivot this small counts as singular, and the identity is returned instead of a partial
        // result.
        if (std::fabs(a[pivot][col]) < 1e-30) return TMatrix();
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    TMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.grid[r][c] = static_cast<float>(a[r][c + 4]);
    // The inverse of an affine matrix is affine: its last column is exactly (0, 0, 0, 1), not
    // rounding noise. (A camera's model-view matrix with a w of 1e-20 turns every directional
    // light into a point light infinitely far away, and the scene goes dark.)
    if (grid[0][3] == 0 && grid[1][3] == 0 && grid[2][3] == 0 && grid[3][3] == 1)
        for (int r = 0; r < 4; ++r)
            out.grid[r][3] = r == 3 ? 1.0f : 0.0f;
    return out;
}

void TMatrix::Multiply(const TMatrix& m) {
    // Results go to a temporary first, because every output entry reads whole columns of grid that
    // would otherwise already be overwritten.
    float out[4][3];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = m.grid[i][0] * grid[0][j] + m.grid[i][1] * grid[1][j] + m.grid[i][2] * grid[2][j] +
                        m.grid[i][3] * grid[3][j];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            grid[i][j] = out[i][j];
}

void TMatrix::Translate(float x, float y, float z) {
    for (int j = 0; j < 3; ++j)
        grid[3][j] += x * grid[0][j] + y * grid[1][j] + z * grid[2][j];
}

void TMatrix::Scale(float x, float y, float z) {
    for (int j = 0; j < 3; ++j) {
        grid[0][j] *= x;
        grid[1][j] *= y;
        grid[2][j] *= z;
    }
}

void TMatrix::RotatePitch(float a) {
    const float c = deg::Cos(a), s = deg::Sin(a);
    for (int j = 0; j < 3; ++j) {
        const float r1 = grid[1][j], r2 = grid[2][j];
        grid[1][j] = c * r1 + s * r2;
        grid[2][j] = -s * r1 + c * r2;
    }
}

void TMatrix::RotateYaw(float a) {
    const float c = deg::Cos(a), s = deg::Sin(a);
    for (int j = 0; j < 3; ++j) {
        const float r0 = grid[0][j], r2 = grid[2][j];
        // Example: from the identity with a = 90, c is 0 and s is 1. Row 0 becomes (0, 0, -1) and
        // row 2 becomes (1, 0, 0), so the point (1, 0, 0) maps to (0, 0, -1).
        grid[0][j] = c * r0 - s * r2;
        grid[2][j] = s * r0 + c * r2;
    }
}

void TMatrix::RotateRoll(float a) {
    const float c = deg::Cos(a), s = deg::Sin(a);
    for (int j = 0; j < 3; ++j) {
        const float r0 = grid[0][j], r1 = grid[1][j];
        grid[0][j] = c * r0 + s * r1;
        grid[1][j] = -s * r0 + c * r1;
    }
}

void TMatrix::Rotate(float rx, float ry, float rz) {
    // Each call pre-multiplies, so the result is roll x pitch x yaw x the old matrix. A point is
    // therefore rolled first, then pitched, then yawed.
    RotateYaw(ry);
    RotatePitch(rx);
    RotateRoll(rz);
}

void TMatrix::TransformPoint(float x, float y, float z, float& ox, float& oy, float& oz) const {
    // This is the row-vector product p x M with w = 1, so row 3 adds the translation;
    // TransformVector below leaves that row out.
    ox = x * grid[0][0] + y * grid[1][0] + z * grid[2][0] + grid[3][0];
    oy = x * grid[0][1] + y * grid[1][1] + z * grid[2][1] + grid[3][1];
    oz = x * grid[0][2] + y * grid[1][2] + z * grid[2][2] + grid[3][2];
}

void TMatrix::TransformVector(float x, float y, float z, float& ox, float& oy, float& oz) const {
    ox = x * grid[0][0] + y * grid[1][0] + z * grid[2][0];
    oy = x * grid[0][1] + y * grid[1][1] + z * grid[2][1];
    oz = x * grid[0][2] + y * grid[1][2] + z * grid[2][2];
}
