#pragma once

// A 3D vector with the usual operations; each returns a new vector or a number.
class TVector {
  public:
    float x = 0, y = 0, z = 0;

    TVector() = default;
    TVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static TVector Create(float x, float y, float z) { return TVector(x, y, z); }

    TVector Copy() const { return *this; }
    TVector Add(const TVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    TVector Subtract(const TVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    TVector Multiply(float s) const { return {x * s, y * s, z * s}; }
    TVector Divide(float s) const { return {x / s, y / s, z / s}; }
    float Dot(const TVector& v) const { return x * v.x + y * v.y + z * v.z; }
    TVector Cross(const TVector& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const;
    // Unit length; the zero vector stays zero.
    TVector Normalize() const;
    TVector SetLength(float length) const;
};

// Yaw and pitch (degrees, interface conventions) that point along (x, y, z).
float VectorYaw(float x, float y, float z);
float VectorPitch(float x, float y, float z);
