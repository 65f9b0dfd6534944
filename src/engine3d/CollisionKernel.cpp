/*
 * Implements the vector, box and matrix helpers declared in ck, plus the collision tests built on
 * them. Each test takes a line whose segment is t in 0..1 and a Collision record. It overwrites
 * the record only for a hit earlier than col.time, so several tests run in turn on one record keep
 * the nearest hit. CollisionTree builds a box hierarchy over a mesh's triangles once, in its
 * constructor. Collide then walks that hierarchy either as a ray in the mesh's local space (radius
 * 0) or as a swept sphere in world space, transforming each visited triangle on the way.
 */
#include "engine3d/CollisionKernel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ck {

float Vec::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

Vec Vec::normalized() const {
    const float len = length();
    // A zero vector comes back unchanged instead of being divided by zero, so callers can detect
    // degenerate input with length() == 0.
    return len > 0 ? *this * (1.0f / len) : *this;
}

void Box::update(const Vec& p) {
    // The default box has a at +1e30 and b at -1e30, so the first update sets both corners to p,
    // and empty() stays true until then.
    a.x = std::min(a.x, p.x), a.y = std::min(a.y, p.y), a.z = std::min(a.z, p.z);
    b.x = std::max(b.x, p.x), b.y = std::max(b.y, p.y), b.z = std::max(b.z, p.z);
}

Box Box::inflated(float rx, float ry, float rz) const {
    Box o = *this;
    o.a = o.a - Vec(rx, ry, rz);
    o.b = o.b + Vec(rx, ry, rz);
    return o;
}

bool Box::overlaps(const Box& o) const {
    // Closed intervals: boxes that only touch on a face still count as overlapping.
    return a.x <= o.b.x && b.x >= o.a.x && a.y <= o.b.y && b.y >= o.a.y && a.z <= o.b.z && b.z >= o.a.z;
}

Vec operator*(const Vec& v, const Matrix3& m) {
    // Row vector times matrix: v = (1, 0, 0) yields row i, matching p' = p x M.
    return m.i * v.x + m.j * v.y + m.k * v.z;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const {
    // Each row of this is multiplied by o, so applying the product equals applying this first and
    // then o.
    return {i * o, j * o, k * o};
}

Matrix3 Matrix3::transposed() const {
    return {{i.x, j.x, k.x}, {i.y, j.y, k.y}, {i.z, j.z, k.z}};
}

Matrix3 Matrix3::inverse() const {
    // Rows of the inverse are the columns of the adjugate over the determinant.
    const Vec c0 = j.cross(k), c1 = k.cross(i), c2 = i.cross(j);
    const float det = i.dot(c0);
    // A singular matrix yields the identity rather than a division by zero.
    if (det == 0) return Matrix3();
    const float inv = 1.0f / det;
    return Matrix3{c0 * inv, c1 * inv, c2 * inv}.transposed();
}

Transform Transform::inverse() const {
    Transform t;
    t.m = m.inverse();
    // The inverse must send p x m + v back to p, so its translation is -v times the inverted
    // matrix.
    t.v = -(v * t.m);
    return t;
}

Vec Transform::normal(const Vec& n) const {
    // The inverse transpose keeps normals perpendicular under non-uniform scale. With x scaled by
    // 2, the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    return (n * m.inverse().transposed()).normalized();
}

namespace {

// A ray-triangle test that yields barycentric u, v and the line parameter tt. It accepts either
// winding and sets no upper bound on tt; callers compare against col.time.
bool RayTriangle(const Line& line, const Vec& a, const Vec& b, const Vec& c, float& t, Vec& normal) {
    const Vec e1 = b - a, e2 = c - a;
    const Vec pvec = line.d.cross(e2);
    const float det = e1.dot(pvec);
    // A determinant near zero means the line runs parallel to the triangle's plane.
    if (std::fabs(det) < 1e-20f) return false;
    const float inv = 1.0f / det;
    const Vec tvec = line.o - a;
    const float u = tvec.dot(pvec) * inv;
    constexpr float eps = 1e-6f;
    // The small tolerance lets a hit exactly on an edge shared by two triangles count for both, so
    // a ray cannot slip through the seam.
    if (u < -eps || u > 1 + eps) return false;
    const Vec qvec = tvec.cross(e1);
    const float v = line.d.dot(qvec) * inv;
    if (v < -eps || u + v > 1 + eps) return false;
    const float tt = e2.dot(qvec) * inv;
    if (tt < 0) return false;
    Vec n = e1.cross(e2).normalized();
    // The returned normal always faces against the direction of travel.
    if (n.dot(line.d) > 0) n = -n;
    t = tt;
    normal = n;
    return true;
}

// Earliest t >= 0 at which the moving point comes within r of p.
bool PointSweep(const Line& line, const Vec& p, float r, float& t) {
    // Solves |m + d t|^2 = r^2 as A t^2 + B t + C = 0 and takes the smaller root as the entry. For
    // o = 0, d = (10,0,0), p = (5,0,0), r = 1: A = 100, B = -100, C = 24, disc = 400, so tt = 0.4,
    // which puts the centre at x = 4, one unit from p.
    const Vec m = line.o - p;
    const float A = line.d.dot(line.d);
    const float B = 2 * line.d.dot(m);
    const float C = m.dot(m) - r * r;
    if (A <= 0 || C < 0) return false;  // not moving, or already inside
    const float disc = B * B - 4 * A * C;
    if (disc < 0) return false;
    const float tt = (-B - std::sqrt(disc)) / (2 * A);
    if (tt < 0) return false;
    t = tt;
    return true;
}

// Earliest t >= 0 at which the moving point comes within r of the segment p0 p1.
bool EdgeSweep(const Line& line, const Vec& p0, const Vec& p1, float r, float& t) {
    // The distance to the infinite line through the edge is taken with the component along E
    // removed. Every term is scaled by ee to avoid a division, and A becomes zero when the motion
    // runs parallel to the edge.
    const Vec E = p1 - p0;
    const Vec m = line.o - p0;
    const float ee = E.dot(E);
    if (ee <= 0) return false;
    const float de = line.d.dot(E), me = m.dot(E);
    const float A = ee * line.d.dot(line.d) - de * de;
    const float B = 2 * (ee * line.d.dot(m) - de * me);
    const float C = ee * (m.dot(m) - r * r) - me * me;
    if (A <= 1e-20f || C < 0) return false;
    const float disc = B * B - 4 * A * C;
    if (disc < 0) return false;
    const float tt = (-B - std::sqrt(disc)) / (2 * A);
    if (tt < 0) return false;
    // f is where the touching centre projects onto the edge. Outside 0..1 the nearest feature is a
    // corner, which PointSweep handles.
    const float f = (me + de * tt) / ee;
    if (f < 0 || f > 1) return false;
    t = tt;
    return true;
}

Vec ClosestOnSegment(const Vec& p, const Vec& p0, const Vec& p1) {
    const Vec E = p1 - p0;
    const float ee = E.dot(E);
    // A zero-length segment returns p0.
    float f = ee > 0 ? (p - p0).dot(E) / ee : 0;
    f = std::clamp(f, 0.0f, 1.0f);
    return p0 + E * f;
}

bool InsideTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c, const Vec& n) {
    // Each cross product dotted with n equals the edge length times the signed distance of p from
    // that edge. Scaling eps by the length therefore allows p to lie up to 1e-6 outside.
    constexpr float eps = -1e-6f;
    return (b - a).cross(p - a).dot(n) >= eps * (b - a).length() &&
           (c - b).cross(p - b).dot(n) >= eps * (c - b).length() &&
           (a - c).cross(p - c).dot(n) >= eps * (a - c).length();
}

// Slab test of a line against a box: the entry and exit parameters.
bool LineBox(const Line& line, const Box& box, float& tEnter, float& tExit, int& axis, float& sign) {
    // axis and sign record the face entered last, which is the face hit at tEnter. sign is that
    // face's outward normal component: -1 for the low face when d is positive, +1 for the high
    // face when d is negative.
    tEnter = -std::numeric_limits<float>::infinity();
    tExit = std::numeric_limits<float>::infinity();
    axis = -1;
    sign = 0;
    const float o[3] = {line.o.x, line.o.y, line.o.z};
    const float d[3] = {line.d.x, line.d.y, line.d.z};
    const float lo[3] = {box.a.x, box.a.y, box.a.z};
    const float hi[3] = {box.b.x, box.b.y, box.b.z};
    for (int i = 0; i < 3; ++i) {
        // For a line parallel to this slab, only whether the origin lies inside it matters.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    // This can return true with tEnter < 0, or even tExit < 0, and with axis -1 if d is all zero;
    // callers filter these cases.
    return true;
}

}  // namespace

bool SweptSphereTriangle(const Line& line, float radius, const Vec& a, const Vec& b, const Vec& c, float& t,
                         Vec& normal) {
    // A zero radius reduces to the plain ray test.
    if (radius <= 0) return RayTriangle(line, a, b, c, t, normal);
    const Vec n0 = (b - a).cross(c - a).normalized();
    // A zero-area triangle has no normal and is never hit.
    if (n0.length() == 0) return false;
    float best = std::numeric_limits<float>::infinity();
    Vec bestN;
    // Face: the sphere touches the plane inside the triangle.
    Vec n = n0;
    // n is turned towards the starting centre so that the face contact is computed from the
    // sphere's side of the plane.
    float dist0 = (line.o - a).dot(n);
    if (dist0 < 0) {
        n = -n;
        dist0 = -dist0;
    }
    const float dn = line.d.dot(n);
    // The sphere must approach the plane (dn < 0) without already cutting it. For dist0 = 5,
    // radius = 1 and dn = -2, tf = 2, which lies past the segment and is rejected by the caller's
    // col.time check.
    if (dn < 0 && dist0 >= radius) {
        const float tf = (dist0 - radius) / -dn;
        const Vec p = line.at(tf) - n * radius;
        if (InsideTriangle(p, a, b, c, n0)) {
            best = tf;
            bestN = n;
        }
    }
    // Edges and corners.
    const Vec* corners[3] = {&a, &b, &c};
    // Edges and corners catch contacts whose face point falls outside the triangle. Each candidate
    // replaces best only if it is earlier.
    for (int i = 0; i < 3; ++i) {
        const Vec& p0 = *corners[i];
        const Vec& p1 = *corners[(i + 1) % 3];
        float te;
        if (EdgeSweep(line, p0, p1, radius, te) && te < best) {
            const Vec centre = line.at(te);
            best = te;
            // The normal points from the nearest point on the edge to the centre at contact.
            bestN = (centre - ClosestOnSegment(centre, p0, p1)).normalized();
        }
        if (PointSweep(line, p0, radius, te) && te < best) {
            best = te;
            bestN = (line.at(te) - p0).normalized();
        }
    }
    if (best == std::numeric_limits<float>::infinity()) return false;
    t = best;
    normal = bestN;
    return true;
}

bool SphereCollide(const Line& line, float radius, Collision& col, const Vec& centre, float sphereRadius) {
    // Two spheres reduce to a point sweeping against one sphere whose radius is the sum of both.
    const float r = radius + sphereRadius;
    float t;
    // !(t < col.time) also rejects a NaN time.
    if (!PointSweep(line, centre, r, t) || !(t < col.time)) return false;
    col.time = t;
    col.normal = (line.at(t) - centre).normalized();
    // Surface 0 and index 0 mark a hit that is not on a mesh triangle.
    col.surface = 0;
    col.index = 0;
    return true;
}

bool BoxCollide(const Line& line, float radius, Collision& col, const Transform& tform, const Box& box) {
    // The line goes into the box's local space. Since affine maps preserve the line parameter,
    // tEnter is also valid in world space. Inflating the box gives square-edged padding in local
    // units, not a rounded sphere.
    const Transform inv = tform.inverse();
    const Line local{inv.point(line.o), inv.vector(line.d)};
    float tEnter, tExit, sign;
    int axis;
    if (!LineBox(local, box.inflated(radius, radius, radius), tEnter, tExit, axis, sign)) return false;
    // A start inside the inflated box, or no entering face, does not count.
    if (axis < 0 || tEnter < 0 || !(tEnter < col.time)) return false;
    Vec n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    col.time = tEnter;
    col.normal = tform.normal(n);
    col.surface = 0;
    col.index = 0;
    return true;
}

// ids is a permutation of the triangle indices that Build reorders in place.
CollisionTree::CollisionTree(std::vector<Vec> verts, std::vector<Triangle> tris)
    : verts_(std::move(verts)), tris_(std::move(tris)) {
    std::vector<int> ids(tris_.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<int>(i);
    Build(ids, 0, static_cast<int>(ids.size()));
}

// The root is node 0, and children are appended after their parent. Writes go through
// nodes_[index] rather than a held reference because the recursive emplace_back calls can
// reallocate the vector.
int CollisionTree::Build(std::vector<int>& ids, int first, int count) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    Box box;
    for (int i = first; i < first + count; ++i)
        for (int v : tris_[ids[i]].v)
            box.update(verts_[v]);
    nodes_[index].box = box;
    // A node with 16 or fewer triangles becomes a leaf. With no triangles at all, the root is an
    // empty leaf.
    if (count < 17) {
        nodes_[index].tris.assign(ids.begin() + first, ids.begin() + first + count);
        return index;
    }
    const float ex = box.b.x - box.a.x, ey = box.b.y - box.a.y, ez = box.b.z - box.a.z;
    const float longest = std::max({ex, ey, ez});
    // When extents tie, y wins over z, and z over x.
    const int axis = ey == longest ? 1 : ez == longest ? 2 : 0;
    auto centre = [&](int id) {
        const Triangle& t = tris_[id];
        const Vec s = verts_[t.v[0]] + verts_[t.v[1]] + verts_[t.v[2]];
        const Vec c = s * 0.33333334f;
        return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
    };
    // The split is at the median by centroid, so halves differ by at most one (for example 41
    // splits into 20 and 21). stable_sort keeps equal centroids in a fixed order.
    std::stable_sort(ids.begin() + first, ids.begin() + first + count,
                     [&](int l, int r) { return centre(l) < centre(r); });
    const int half = count / 2;
    const int left = Build(ids, first, half);
    const int right = Build(ids, first + half, count - half);
    nodes_[index].left = left;
    nodes_[index].right = right;
    return index;
}

bool CollisionTree::CollideLocal(int node, const Line& line, Collision& col) const {
    const Node& n = nodes_[node];
    float tEnter, tExit, sign;
    int axis;
    // The tiny inflation lets flat boxes, such as those around a planar mesh, still be entered.
    if (!LineBox(line, n.box.inflated(1e-4f, 1e-4f, 1e-4f), tEnter, tExit, axis, sign)) return false;
    // Skips boxes that lie wholly behind the origin or that are entered after the current nearest
    // hit.
    if (tExit < 0 || tEnter > col.time) return false;
    bool hit = false;
    if (n.left < 0) {
        for (int id : n.tris) {
            const Triangle& tri = tris_[id];
            float t;
            Vec normal;
            if (RayTriangle(line, verts_[tri.v[0]], verts_[tri.v[1]], verts_[tri.v[2]], t, normal) &&
                t < col.time) {
                col.time = t;
                col.normal = normal;
                col.surface = tri.surface;
                col.index = tri.index;
                hit = true;
            }
        }
        return hit;
    }
    // Nearer child first, so the farther one is often cut off by the new time.
    const Node& l = nodes_[n.left];
    const Node& r = nodes_[n.right];
    const Vec lc = (l.box.a + l.box.b) * 0.5f, rc = (r.box.a + r.box.b) * 0.5f;
    // Children are compared by how far their box centres project along d.
    const bool leftFirst = (lc - line.o).dot(line.d) <= (rc - line.o).dot(line.d);
    hit |= CollideLocal(leftFirst ? n.left : n.right, line, col);
    hit |= CollideLocal(leftFirst ? n.right : n.left, line, col);
    return hit;
}

bool CollisionTree::CollideSwept(int node, const Line& line, float radius, Collision& col,
                                 const Transform& tform, const Box& swept) const {
    const Node& n = nodes_[node];
    // The node box is carried to world space through its eight corners, and the world box bounds
    // them.
    Box world;
    for (int i = 0; i < 8; ++i) {
        const Vec corner((i & 1) ? n.box.b.x : n.box.a.x, (i & 2) ? n.box.b.y : n.box.a.y,
                         (i & 4) ? n.box.b.z : n.box.a.z);
        world.update(tform.point(corner));
    }
    if (!world.inflated(radius, radius, radius).overlaps(swept)) return false;
    bool hit = false;
    if (n.left < 0) {
        for (int id : n.tris) {
            const Triangle& tri = tris_[id];
            float t;
            Vec normal;
            // Triangles are moved to world space per test, so the radius stays in world units even
            // under non-uniform scale.
            if (SweptSphereTriangle(line, radius, tform.point(verts_[tri.v[0]]),
                                    tform.point(verts_[tri.v[1]]), tform.point(verts_[tri.v[2]]), t,
                                    normal) &&
                t < col.time) {
                col.time = t;
                col.normal = normal;
                col.surface = tri.surface;
                col.index = tri.index;
                hit = true;
            }
        }
        return hit;
    }
    hit |= CollideSwept(n.left, line, radius, col, tform, swept);
    hit |= CollideSwept(n.right, line, radius, col, tform, swept);
    return hit;
}

bool CollisionTree::Collide(const Line& line, float radius, Collision& col, const Transform& tform) const {
    if (nodes_.empty() || tris_.empty()) return false;
    if (radius <= 0) {
        const Transform inv = tform.inverse();
        const Line local{inv.point(line.o), inv.vector(line.d)};
        // The search works on a copy so that col is left untouched without a hit. The copy's
        // normal is still in local space and must be converted.
        Collision c = col;
        if (!CollideLocal(0, local, c)) return false;
        col = c;
        col.normal = tform.normal(c.normal);
        return true;
    }
    Box swept;
    // The swept box spans the start and the point at the current col.time. It is built once and is
    // not shrunk as nearer hits are found during the walk.
    swept.update(line.o);
    swept.update(line.at(col.time));
    swept = swept.inflated(radius, radius, radius);
    return CollideSwept(0, line, radius, col, tform, swept);
}

}  // namespace ck
