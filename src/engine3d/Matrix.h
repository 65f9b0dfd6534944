#pragma once

// A 4 x 4 transform addressed grid[row][column]. Row 3 holds the translation
// and column 3 stays (0, 0, 0, 1) in every matrix the engine builds. Points are
// row vectors (p' = p x M), and the 16 floats go to OpenGL in storage order, so
// row r of grid is column r of OpenGL's matrix.
class TMatrix {
  public:
    float grid[4][4];

    // A new matrix is the identity.
    TMatrix() { LoadIdentity(); }

    void LoadIdentity();
    TMatrix Copy() const { return *this; }
    void Overwrite(const TMatrix& m) { *this = m; }
    // The inverse of the whole 4 x 4 matrix (the identity when singular).
    TMatrix Inverse() const;

    // grid := m x grid on the first three columns (m applied first).
    void Multiply(const TMatrix& m);
    // row 3 += x row 0 + y row 1 + z row 2.
    void Translate(float x, float y, float z);
    void Scale(float x, float y, float z);
    void RotatePitch(float a);
    void RotateYaw(float a);
    void RotateRoll(float a);
    // Yaw, then pitch, then roll.
    void Rotate(float rx, float ry, float rz);

    // Transforms a point (with translation) or a direction (without).
    void TransformPoint(float x, float y, float z, float& ox, float& oy, float& oz) const;
    void TransformVector(float x, float y, float z, float& ox, float& oy, float& oz) const;

    const float* Data() const { return &grid[0][0]; }
};

// Trigonometry in degrees, as every engine interface uses.
namespace deg {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
float Sin(float a);
float Cos(float a);
float Tan(float a);
float ATan(float v);
float ATan2(float y, float x);
float ACos(float v);
}  // namespace deg
