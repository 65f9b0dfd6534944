#pragma once
#include "engine3d/Matrix.h"

// Rotations as quaternions. The model reader and the skeletal animation rely on
// these three functions exactly.
class TQuaternion {
  public:
    float w = 1, x = 0, y = 0, z = 0;

    // Writes the rotation part (rows 0 to 2, columns 0 to 2) and grid[3][3] = 1,
    // leaves the other elements, then flushes every element within 0.0001 of 0.
    static void QuatToMat(float w, float x, float y, float z, TMatrix& mat);
    // Euler angles (degrees) of the matrix QuatToMat builds.
    static void QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw, float& roll);
    // Interpolates from a to b by t into c (shortest way, linear when nearly equal).
    static void Slerp(float ax, float ay, float az, float aw, float bx, float by, float bz, float bw,
                      float& cx, float& cy, float& cz, float& cw, float t);
};
