#pragma once
#include <cstdint>
#include <vector>

// The geometry library behind picking and collisions. It works in the
// interface's left-handed coordinates; points are row vectors (p' = p x M + v).
namespace ck {

struct Vec {
    float x = 0, y = 0, z = 0;
    Vec() = default;
    Vec(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec operator-() const { return {-x, -y, -z}; }
    float dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec cross(const Vec& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const;
    Vec normalized() const;
};

// Origin plus direction; the point at t is o + d t, the segment is t in 0..1.
struct Line {
    Vec o, d;
    Vec at(float t) const { return o + d * t; }
};

struct Box {
    Vec a{1e30f, 1e30f, 1e30f}, b{-1e30f, -1e30f, -1e30f};
    void update(const Vec& p);
    bool empty() const { return a.x > b.x; }
    Box inflated(float rx, float ry, float rz) const;
    bool overlaps(const Box& o) const;
};

// Rows i, j, k.
struct Matrix3 {
    Vec i{1, 0, 0}, j{0, 1, 0}, k{0, 0, 1};
    Matrix3 inverse() const;
    Matrix3 transposed() const;
    Matrix3 operator*(const Matrix3& o) const;
};
Vec operator*(const Vec& v, const Matrix3& m);

struct Transform {
    Matrix3 m;
    Vec v;
    Transform inverse() const;
    Vec point(const Vec& p) const { return p * m + v; }
    Vec vector(const Vec& d) const { return d * m; }
    // Maps normals (inverse transpose), unit length.
    Vec normal(const Vec& n) const;
};

// The nearest hit so far: a test changes it only for a hit nearer than time.
struct Collision {
    float time = 1;
    Vec normal;
    int surface = 0;
    int index = 0;
};

// A swept sphere (radius may be 0: a ray) against one triangle a, b, c
// (clockwise seen from the front). The normal faces the sphere.
bool SweptSphereTriangle(const Line& line, float radius, const Vec& a, const Vec& b, const Vec& c, float& t,
                         Vec& normal);
// Against a sphere: only an entry at t >= 0 counts.
bool SphereCollide(const Line& line, float radius, Collision& col, const Vec& centre, float sphereRadius);
// Against a box given in the transform's local axes.
bool BoxCollide(const Line& line, float radius, Collision& col, const Transform& tform, const Box& box);

// Triangles of a whole mesh organised as a binary tree of boxes.
class CollisionTree {
  public:
    struct Triangle {
        int v[3];
        int surface;  // 1-based
        int index;
    };
    struct Node {
        Box box;
        int left = -1, right = -1;  // children, or -1 for a leaf
        std::vector<int> tris;      // leaf triangles
    };

    // Builds from vertex positions and triangles; leaves hold at most 16 triangles.
    CollisionTree(std::vector<Vec> verts, std::vector<Triangle> tris);

    const std::vector<Vec>& vertices() const { return verts_; }
    const std::vector<Triangle>& triangles() const { return tris_; }
    const std::vector<Node>& nodes() const { return nodes_; }

    // The line (and radius) against the tree placed by tform. True when col changed.
    bool Collide(const Line& line, float radius, Collision& col, const Transform& tform) const;

  private:
    std::vector<Vec> verts_;
    std::vector<Triangle> tris_;
    std::vector<Node> nodes_;
    int Build(std::vector<int>& ids, int first, int count);
    bool CollideLocal(int node, const Line& line, Collision& col) const;
    bool CollideSwept(int node, const Line& line, float radius, Collision& col, const Transform& tform,
                      const Box& swept) const;
};

}  // namespace ck
