/*
 * Converts quaternions to rotation matrices and Euler angles and interpolates between them, with
 * angles in degrees through the deg helpers. QuatToEuler reads its angles back from elements of
 * the matrix QuatToMat builds, so the two must agree on element layout. Slerp works on raw
 * components and does not normalize its result.
 */
#include "engine3d/Quaternion.h"

#include <cmath>

// The element formulas give a pure rotation only for a unit quaternion; w=1 and x=y=z=0 give the
// identity in the 3x3 part.
void TQuaternion::QuatToMat(float w, float x, float y, float z, TMatrix& mat) {
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    mat.grid[0][0] = 1 - 2 * (yy + zz);
    mat.grid[0][1] = 2 * (xy - wz);
    mat.grid[0][2] = 2 * (xz + wy);
    mat.grid[1][0] = 2 * (xy + wz);
    mat.grid[1][1] = 1 - 2 * (xx + zz);
    mat.grid[1][2] = 2 * (yz - wx);
    mat.grid[2][0] = 2 * (xz - wy);
    mat.grid[2][1] = 2 * (yz + wx);
    mat.grid[2][2] = 1 - 2 * (xx + yy);
    mat.grid[3][3] = 1;
    for (auto& row : mat.grid)
        for (float& e : row)
            if (e > -0.0001f && e < 0.0001f) e = 0;
}

void TQuaternion::QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw, float& roll) {
    TMatrix m;
    QuatToMat(w, x, y, z, m);
    // Pitch compares grid[2][1] with the length of the other two entries of row 2; the identity
    // matrix gives pitch, yaw and roll of 0.
    pitch = deg::ATan2(m.grid[2][1], std::sqrt(m.grid[2][0] * m.grid[2][0] + m.grid[2][2] * m.grid[2][2]));
    yaw = deg::ATan2(m.grid[2][0], m.grid[2][2]);
    roll = deg::ATan2(m.grid[0][1], m.grid[1][1]);
}

void TQuaternion::Slerp(float ax, float ay, float az, float aw, float bx, float by, float bz, float bw,
                        float& cx, float& cy, float& cz, float& cw, float t) {
    if (std::fabs(ax - bx) < 0.001f && std::fabs(ay - by) < 0.001f && std::fabs(az - bz) < 0.001f &&
        std::fabs(aw - bw) < 0.001f) {
        cx = ax;
        cy = ay;
        cz = az;
        cw = aw;
        return;
    }
    float d = ax * bx + ay * by + az * bz + aw * bw;
    // A dot of 0 or less flips b, the same rotation, so the path takes the shorter arc:
    // a=(0,0,0,1), b=(0,0,1,0), t=0.5 gives omega 90 and c=(0,0,-0.7071,0.7071).
    if (!(d > 0)) {
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
        d = -d;
    }
    float s0, s1;
    if (1 - d > 0.0001f) {
        const float omega = deg::ACos(d);
        const float so = deg::Sin(omega);
        s0 = deg::Sin((1 - t) * omega) / so;
        s1 = deg::Sin(t * omega) / so;
    } else {
        s0 = 1 - t;
        s1 = t;
    }
    cx = s0 * ax + s1 * bx;
    cy = s0 * ay + s1 * by;
    cz = s0 * az + s1 * bz;
    cw = s0 * aw + s1 * bw;
}
