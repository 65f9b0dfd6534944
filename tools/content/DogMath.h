#pragma once
// Small vector and quaternion helpers for the dog generator. Everything is in model space:
// x is the dog's forward, y up, z its right-hand side (the model file's own axes). Rotations
// are ordinary column-vector rotations; the file stores them the other way round (see
// DogModel.cpp), and that conversion is the only place where the file's conventions matter.
#include <algorithm>
#include <cmath>

namespace content::dog {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double degrees) {
    return degrees * kPi / 180.0;
}
inline double deg(double radians) {
    return radians * 180.0 / kPi;
}

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(double s) { return *this = *this * s; }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 normalize(const Vec3& a) {
    const double l = length(a);
    return l > 1e-12 ? a / l : Vec3(1, 0, 0);
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, double t) {
    return a + (b - a) * t;
}
inline Vec3 mul(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vec3 vmin(const Vec3& a, const Vec3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vec3 vmax(const Vec3& a, const Vec3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

inline double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
inline double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Eases 0..1 in and out (zero slope at both ends).
inline double ease(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

struct Quat {
    double w = 1, x = 0, y = 0, z = 0;
    Quat() = default;
    Quat(double w_, double x_, double y_, double z_) : w(w_), x(x_), y(y_), z(z_) {}
    Quat operator*(const Quat& b) const {
        return {w * b.w - x * b.x - y * b.y - z * b.z, w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x, w * b.z + x * b.y - y * b.x + z * b.w};
    }
    Quat conj() const { return {w, -x, -y, -z}; }
    Vec3 rotate(const Vec3& v) const {
        const Vec3 u(x, y, z);
        const Vec3 t = cross(u, v) * 2.0;
        return v + t * w + cross(u, t);
    }
};

inline Quat normalize(const Quat& q) {
    const double l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return l > 1e-12 ? Quat(q.w / l, q.x / l, q.y / l, q.z / l) : Quat();
}
// Rotation by `degrees` about `axis` (right-hand rule in the model's axes).
inline Quat axisAngle(const Vec3& axis, double degrees) {
    const Vec3 a = normalize(axis);
    const double h = rad(degrees) / 2;
    const double s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}
inline Quat rotX(double degrees) {
    return axisAngle({1, 0, 0}, degrees);
}
inline Quat rotY(double degrees) {
    return axisAngle({0, 1, 0}, degrees);
}
inline Quat rotZ(double degrees) {
    return axisAngle({0, 0, 1}, degrees);
}
// The shortest rotation that turns direction a into direction b.
inline Quat between(const Vec3& a, const Vec3& b) {
    const Vec3 u = normalize(a), v = normalize(b);
    const double d = dot(u, v);
    if (d < -0.999999) {
        Vec3 axis = cross({1, 0, 0}, u);
        if (length(axis) < 1e-6) axis = cross({0, 1, 0}, u);
        return axisAngle(axis, 180);
    }
    const Vec3 c = cross(u, v);
    return normalize(Quat(1 + d, c.x, c.y, c.z));
}
inline double quatDot(const Quat& a, const Quat& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Quat slerp(const Quat& a, Quat b, double t) {
    double d = quatDot(a, b);
    if (d < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        d = -d;
    }
    if (d > 0.9999)
        return normalize(Quat(mix(a.w, b.w, t), mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)));
    const double o = std::acos(std::min(1.0, d));
    const double s0 = std::sin((1 - t) * o) / std::sin(o), s1 = std::sin(t * o) / std::sin(o);
    return {s0 * a.w + s1 * b.w, s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z};
}
// Angle in degrees between two rotations.
inline double angleBetween(const Quat& a, const Quat& b) {
    return deg(2 * std::acos(std::min(1.0, std::fabs(quatDot(a, b)))));
}

}  // namespace content::dog
