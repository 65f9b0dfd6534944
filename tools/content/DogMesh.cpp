/*
 * Turns the implicit body shapes into the skinned, textured mesh the coat painter and the model
 * file need. buildBodyMesh runs its numbered steps in order: polygonize and simplify the field,
 * weight every vertex to at most four bones, send each triangle to a chart, and unroll that chart
 * around an Axis polyline. It then packs the chart rectangles and the eye and tongue patches into
 * one square texture and rasterizes every triangle into the per-texel map. Eyes and tongue are
 * appended last. Their triangles come after the body's, so the per-triangle shiny list gets one
 * entry per body triangle first and is padded for them at the end.
 */
#include "DogMesh.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <stdexcept>

#include "IsoSurface.h"

namespace content::dog {

namespace {

// Sample spacing of the implicit body and the triangle budget of the simplified skin
// (the eyes and tongue come on top, the surface stays under 8000 triangles).
constexpr double kStep = 1.0 / 84;
constexpr size_t kBodyTriangles = 7600;
// The head's chart gets this many times the texels of the rest of the body: the face is what
// the close-up screens show largest.
constexpr double kHeadTexels = 1.6;

// Of a mirrored pair, the bone with the smaller index counts as the left one; bones that are their
// own mirror are on neither side.
bool leftSide(int bone) {
    return mirrorBone(bone) != bone && bone < mirrorBone(bone);
}
// True for every bone that has a distinct mirror partner.
bool sided(int bone) {
    return mirrorBone(bone) != bone;
}

// ---------------------------------------------------------------- skin weights

void skinWeights(const std::vector<Primitive>& shapes, const Vec3& p, SkinVertex& out) {
    // First pass: each shape's distance to p, keeping the nearest shape's bone as dominant. With
    // no shapes every influence stays zero, so the vertex ends with bone 0 and weight 0 in all
    // four slots.
    double best = std::numeric_limits<double>::max();
    int dominant = Pelvis;
    std::vector<double> d(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        d[i] = shapes[i].distance(p);
        if (d[i] < best) best = d[i], dominant = shapes[i].bone;
    }
    std::array<double, BoneCount> influence{};
    for (size_t i = 0; i < shapes.size(); ++i) {
        const int b = shapes[i].bone;
        // Only bones within two steps of the dominant bone count. A sided bone is also dropped
        // when it lies on the other side from a sided dominant bone, so a left limb never pulls on
        // a vertex of the right one where the two pass close.
        if (boneDistance(b, dominant) > 2) continue;
        if (sided(b) && sided(dominant) && leftSide(b) != leftSide(dominant)) continue;
        // Influence decays with how much farther the shape is than the nearest: the nearest gets
        // exp(0) = 1, while a shape 0.02 farther with falloff 0.01 gets exp(-2) ≈ 0.135. Several
        // shapes on one bone keep the largest value.
        const double w = std::exp(-(d[i] - best) / shapes[i].falloff);
        influence[b] = std::max(influence[b], w);
    }
    std::array<int, BoneCount> order;
    for (int b = 0; b < BoneCount; ++b)
        order[b] = b;
    // Bones sorted by influence, largest first; stable_sort keeps equal influences in bone index
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return influence[a] > influence[b]; });
    double sum = 0;
    int used = 0;
    // Up to four bones are kept, stopping at the first zero or at one under 4% of the strongest.
    // For example, influences 1, 0.3 and 0.03 keep two bones with weights 1/1.3 ≈ 0.77 and 0.3/1.3
    // ≈ 0.23.
    for (int k = 0; k < 4; ++k) {
        const double w = influence[order[k]];
        if (w <= 0 || (k > 0 && w < 0.04 * influence[order[0]])) break;
        sum += w;
        ++used;
    }
    // Used weights are normalized to sum to 1; unused slots get bone 0 and weight 0.
    for (int k = 0; k < 4; ++k) {
        out.bone[k] = k < used ? order[k] : 0;
        out.weight[k] = k < used ? influence[order[k]] / sum : 0;
    }
}

// ---------------------------------------------------------------- UV charts

enum Chart {
    ChartBody,
    ChartNeck,
    ChartHead,
    ChartEarL,
    ChartEarR,
    ChartTail,
    ChartFL,
    ChartFR,
    ChartHL,
    ChartHR,
    ChartCount
};

// The listed bones map directly. The rest are placed by index range, so each leg's bones must be
// numbered consecutively from its top bone to its paw; any bone left over lands in ChartHR.
int chartOfBone(int b) {
    switch (b) {
        case Pelvis:
        case Spine:
        case Chest:
            return ChartBody;
        case Neck1:
        case Neck2:
            return ChartNeck;
        case Head:
        case Jaw:
        case Tongue:
        case EyeL:
        case EyeR:
            return ChartHead;
        case EarL1:
        case EarL2:
            return ChartEarL;
        case EarR1:
        case EarR2:
            return ChartEarR;
        case Tail1:
        case Tail2:
        case Tail3:
        case Tail4:
        case Tail5:
            return ChartTail;
        default:
            break;
    }
    if (b >= ScapulaL && b <= FrontPawL) return ChartFL;
    if (b >= ScapulaR && b <= FrontPawR) return ChartFR;
    if (b >= ThighL && b <= HindPawL) return ChartHL;
    return ChartHR;
}

// A cylindrical projection around a polyline: u is the length along it, the angle is measured
// from a reference direction carried along the line, starting at the seam.
struct Axis {
    // Polyline the chart unrolls around; it needs at least two points before prepare.
    std::vector<Vec3> points;
    // Per segment: its unit direction, and the reference direction perpendicular to it from which
    // angles are measured.
    std::vector<Vec3> dirs, refs;
    // Per segment: the arc length where it begins, and its length.
    std::vector<double> start, len;
    // Fills dirs, refs, start and len from points, and must run before project. The seam is
    // carried from segment to segment by the rotation between successive directions and then made
    // perpendicular again, so the angle zero line follows the bends without twisting.
    void prepare(Vec3 seam) {
        double s = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 d = points[i + 1] - points[i];
            // The floor of 1e-6 keeps coincident points from dividing by zero.
            const double l = std::max(length(d), 1e-6);
            const Vec3 dir = d / l;
            if (i == 0) {
                seam = seam - dir * dot(seam, dir);
                // If the seam runs along the first segment, -y with its component along the
                // segment removed is used instead, or x when the segment is close to vertical.
                if (length(seam) < 1e-6)
                    seam = std::fabs(dir.y) < 0.9 ? Vec3(0, -1, 0) - dir * (-dir.y) : Vec3(1, 0, 0);
            } else {
                seam = between(dirs.back(), dir).rotate(seam);
                seam = seam - dir * dot(seam, dir);
            }
            dirs.push_back(dir);
            refs.push_back(normalize(seam));
            start.push_back(s);
            len.push_back(l);
            s += l;
        }
    }
    // u, angle in [0, 2 pi), distance from the axis.
    void project(const Vec3& p, double& u, double& angle, double& radius) const {
        // Picks the segment whose closest point is nearest p; on ties within 1e-12 the earlier
        // segment wins. The first and last segments extend up to ten lengths past the ends, so
        // points beyond the polyline still get a u below 0 or past the total length, instead of
        // all collapsing onto an end point.
        double bestD = std::numeric_limits<double>::max();
        size_t seg = 0;
        double bestT = 0;
        for (size_t i = 0; i < dirs.size(); ++i) {
            double t = dot(p - points[i], dirs[i]) / len[i];
            const double lo = i == 0 ? -10.0 : 0.0, hi = i + 1 == dirs.size() ? 10.0 : 1.0;
            t = std::clamp(t, lo, hi);
            const double dd = length(p - (points[i] + dirs[i] * (t * len[i])));
            if (dd < bestD - 1e-12) bestD = dd, seg = i, bestT = t;
        }
        u = start[seg] + bestT * len[seg];
        const Vec3 r = p - (points[seg] + dirs[seg] * (bestT * len[seg]));
        const Vec3 side = cross(dirs[seg], refs[seg]);
        // Angle is measured from refs toward dirs × refs: an offset along refs gives 0, and one
        // along the cross product gives π/2.
        angle = std::atan2(dot(r, side), dot(r, refs[seg]));
        if (angle < 0) angle += 2 * kPi;
        radius = length(r);
    }
};

// Builds one Axis per chart from the skeleton's joints. Each polyline is extended a little past
// its end joints so the surface around the tips still projects onto the line.
std::array<Axis, ChartCount> chartAxes(const BodyParams& b, const Skeleton& s,
                                       const std::vector<Primitive>& shapes) {
    const auto& j = s.joint;
    std::array<Axis, ChartCount> axes;
    // The body axis runs along x at z = 0, half the chest depth below height 1; a chest depth of
    // 0.4 puts it at y = 0.8.
    const double mid = 1 - b.chestDepth / 2;
    axes[ChartBody].points = {{j[ThighL].x - 0.3, mid - 0.02, 0},
                              {j[Pelvis].x, mid, 0},
                              {j[Spine].x, mid, 0},
                              {j[Chest].x, mid, 0},
                              {j[UpperArmL].x + 0.25, mid - 0.05, 0}};
    axes[ChartBody].prepare({0, -1, 0});
    const Vec3 nd = normalize(j[Head] - j[Neck1]);
    axes[ChartNeck].points = {j[Neck1] - nd * 0.2, j[Neck2], j[Head] + nd * 0.08};
    axes[ChartNeck].prepare({nd.y, -nd.x, 0});
    axes[ChartHead].points = {j[Head] + Vec3(-0.14, 0.04, 0), j[Head] + Vec3(s.headLength * 0.35, 0.0, 0),
                              s.noseTip + Vec3(0.08, 0, 0)};
    axes[ChartHead].prepare({0, -1, 0});
    for (int side = 0; side < 2; ++side) {
        const int e1 = side == 0 ? EarL1 : EarR1, e2 = side == 0 ? EarL2 : EarR2;
        const Vec3 tip = side == 0 ? s.earTipL : s.earTipR;
        Axis& a = axes[side == 0 ? ChartEarL : ChartEarR];
        a.points = {j[e1] - normalize(j[e2] - j[e1]) * 0.05, j[e2], tip + normalize(tip - j[e2]) * 0.05};
        Vec3 edge(0, 0, 1);
        // The seam of each ear follows the y axis of its first ear bone's shape frame, and the
        // last matching shape wins; with no such shape the seam stays along z.
        for (const Primitive& p : shapes)
            if (p.bone == e1) edge = p.frame.rotate({0, 1, 0});
        a.prepare(edge);
    }
    {
        Axis& a = axes[ChartTail];
        const Vec3 d0 = normalize(j[Tail2] - j[Tail1]);
        a.points = {j[Tail1] - d0 * 0.08};
        // This assumes Tail1 to Tail5 have consecutive indices.
        for (int k = 1; k < 5; ++k)
            a.points.push_back(j[Tail1 + k]);
        a.points.push_back(s.tailTip + normalize(s.tailTip - j[Tail5]) * 0.06);
        a.prepare({0, -1, 0});
    }
    for (const LegChain& leg : legChains()) {
        const int chart = leg.front ? (leg.side < 0 ? ChartFL : ChartFR) : (leg.side < 0 ? ChartHL : ChartHR);
        const Vec3 toe =
            leg.front ? (leg.side < 0 ? s.frontToeL : s.frontToeR) : (leg.side < 0 ? s.hindToeL : s.hindToeR);
        Axis& a = axes[chart];
        // Front legs start slightly above their top joint, hind legs slightly above the upper
        // joint; each leg's seam points to the opposite side in z.
        if (leg.front)
            a.points = {j[leg.top] + Vec3(0, 0.1, 0), j[leg.upper], j[leg.lower], j[leg.foot], j[leg.paw],
                        toe + Vec3(0.06, 0, 0)};
        else
            a.points = {j[leg.upper] + Vec3(0.0, 0.14, 0), j[leg.lower], j[leg.foot], j[leg.paw],
                        toe + Vec3(0.06, 0, 0)};
        a.prepare({0, 0, -leg.side});
    }
    return axes;
}

struct PackItem {
    // w and h are inputs; x and y are written by pack as the top-left corner.
    int w, h;  // texels
    int x = 0, y = 0;
};

// Shelf packing into the square; false when it does not fit.
bool pack(std::vector<PackItem*>& items, int size, int pad) {
    // Tallest items come first, placed left to right on shelves whose height is set by their
    // first, tallest item. Example with size 512 and pad 5: two items 200 wide sit at x = 5 and x
    // = 210, and a third 100 wide would reach 520 > 512, so it opens a new shelf at y = 5 + h + 5.
    // Positions written before a failure are left in place.
    std::vector<PackItem*> order = items;
    std::stable_sort(order.begin(), order.end(),
                     [](const PackItem* a, const PackItem* b) { return a->h > b->h; });
    int x = pad, y = pad, shelf = 0;
    for (PackItem* it : order) {
        if (it->w + 2 * pad > size) return false;
        if (x + it->w + pad > size) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        it->x = x;
        it->y = y;
        x += it->w + pad;
        shelf = std::max(shelf, it->h);
        if (y + it->h + pad > size) return false;
    }
    return true;
}

// ---------------------------------------------------------------- eyes and tongue

// A UV sphere; UVs project the front half onto the patch (the back half is inside the head).
void addEye(SkinnedMesh& m, Vec3 centre, Vec3 out, double r, int bone, const PatchRect& patch) {
    // The eye has 1 + 9 × 16 + 1 = 146 vertices and 16 + 8 × 32 + 16 = 288 triangles.
    const int rings = 10, segs = 16;
    // World up with its component along out removed, which fixes the eye's side and up axes for
    // the UVs.
    const Vec3 up0 = normalize(Vec3(0, 1, 0) - out * out.y);
    const Vec3 side = cross(out, up0);
    const int base = static_cast<int>(m.vertices.size());
    auto add = [&](Vec3 n) {
        SkinVertex v;
        // The back half, inside the head, is flattened so the two eyes never meet there.
        const double back = std::min(0.0, dot(n, out));
        // Only the back half is squashed: for n = -out, back = -1, so the back pole sits 0.4 r
        // behind the centre instead of r, while the front half stays a true sphere.
        v.pos = centre + (n - out * (back * 0.6)) * r;
        v.normal = n;
        // The UVs are a planar projection onto the side and up axes: the front pole maps to the
        // patch centre, and up goes toward the patch top. The back half reuses the same texels as
        // the front.
        const double a = dot(n, side), b = dot(n, up0);
        v.u = (patch.x + (0.5 + 0.5 * a) * patch.w) / kCoatSize;
        v.v = (patch.y + (0.5 - 0.5 * b) * patch.h) / kCoatSize;
        v.bone = {bone, 0, 0, 0};
        v.weight = {1, 0, 0, 0};
        m.vertices.push_back(v);
    };
    add(out);  // pole facing outwards
    for (int i = 1; i < rings; ++i) {
        const double th = kPi * i / rings;
        for (int k = 0; k < segs; ++k) {
            const double ph = 2 * kPi * k / segs;
            add(normalize(out * std::cos(th) + (up0 * std::cos(ph) + side * std::sin(ph)) * std::sin(th)));
        }
    }
    add(-out);
    // Index of vertex k on ring i, where ring 1 follows the front pole; k wraps around the ring.
    auto ring = [&](int i, int k) { return base + 1 + (i - 1) * segs + (k % segs); };
    for (int k = 0; k < segs; ++k)
        m.triangles.push_back({base, ring(1, k + 1), ring(1, k)});
    for (int i = 1; i + 1 < rings; ++i)
        for (int k = 0; k < segs; ++k) {
            m.triangles.push_back({ring(i, k), ring(i, k + 1), ring(i + 1, k + 1)});
            m.triangles.push_back({ring(i, k), ring(i + 1, k + 1), ring(i + 1, k)});
        }
    const int last = base + 1 + (rings - 1) * segs;
    for (int k = 0; k < segs; ++k)
        m.triangles.push_back({last, ring(rings - 1, k), ring(rings - 1, k + 1)});
    // The winding above faces inwards for this parametrisation when side = out x up; fix by normal.
    for (size_t t = m.triangles.size() - static_cast<size_t>(segs * 2 + (rings - 2) * segs * 2);
         t < m.triangles.size(); ++t) {
        auto& tr = m.triangles[t];
        const Vec3 n = cross(m.vertices[tr[1]].pos - m.vertices[tr[0]].pos,
                             m.vertices[tr[2]].pos - m.vertices[tr[0]].pos);
        const Vec3 c = (m.vertices[tr[0]].pos + m.vertices[tr[1]].pos + m.vertices[tr[2]].pos) / 3.0 - centre;
        if (dot(n, c) < 0) std::swap(tr[1], tr[2]);
    }
}

// The tongue: a flattened, rounded slab lying on the floor of the mouth, pointing forward.
void addTongue(SkinnedMesh& m, Vec3 root, Vec3 dir, double lengthX, double width, double thick,
               const PatchRect& patch) {
    // The tongue is built along +x from root, 7 rings of 8 vertices on an elliptic cross-section.
    // Width follows 0.75 + 0.25 sin(π·min(1, 1.3t)): 0.75 at the root, 1 at t ≈ 0.385, and 0.75
    // again from t ≈ 0.77. The tip ring shrinks to 0.2 of the width and 0.3 of the thickness.
    const int along = 6, around = 8;
    const int base = static_cast<int>(m.vertices.size());
    for (int i = 0; i <= along; ++i) {
        const double t = static_cast<double>(i) / along;
        const double w =
            width * (0.75 + 0.25 * std::sin(kPi * std::min(1.0, t * 1.3))) * (i == along ? 0.2 : 1.0);
        const double h = thick * (i == along ? 0.3 : 1.0);
        for (int k = 0; k < around; ++k) {
            const double a = 2 * kPi * k / around;
            SkinVertex v;
            v.pos = root + Vec3(t * lengthX, std::sin(a) * h * 0.5, std::cos(a) * w * 0.5);
            v.normal = normalize(Vec3(i == along ? 0.6 : 0, std::sin(a), std::cos(a)));
            // Length maps to 0.15 to 0.85 of the patch width, and cos(a) to 0.15 to 0.85 of its
            // height, so the vertices at a and -a share texels.
            v.u = (patch.x + (0.15 + 0.7 * t) * patch.w) / kCoatSize;
            v.v = (patch.y + (0.5 + 0.35 * std::cos(a)) * patch.h) / kCoatSize;
            v.bone = {Tongue, 0, 0, 0};
            v.weight = {1, 0, 0, 0};
            m.vertices.push_back(v);
        }
    }
    for (int i = 0; i < along; ++i)
        for (int k = 0; k < around; ++k) {
            const int a = base + i * around + k, b = base + i * around + (k + 1) % around;
            const int c = a + around, d = b + around;
            m.triangles.push_back({a, c, d});
            m.triangles.push_back({a, d, b});
        }
    // Caps.
    for (int end = 0; end < 2; ++end) {
        const int ring = base + (end == 0 ? 0 : along * around);
        // Each cap centre copies a ring vertex's UV and bone, then sits just beyond its ring along
        // x.
        SkinVertex v = m.vertices[ring];
        v.pos = root + Vec3(end == 0 ? -thick * 0.3 : lengthX + thick * 0.2, 0, 0);
        v.normal = Vec3(end == 0 ? -1 : 1, 0, 0);
        m.vertices.push_back(v);
        const int c = static_cast<int>(m.vertices.size()) - 1;
        for (int k = 0; k < around; ++k) {
            const int a = ring + k, b = ring + (k + 1) % around;
            if (end == 0)
                m.triangles.push_back({c, b, a});
            else
                m.triangles.push_back({c, a, b});
        }
    }
    // Lie along the floor of the jaw.
    const Quat turn = between({1, 0, 0}, dir);
    // Rotates the local slab about root so that +x points along dir.
    for (size_t v = static_cast<size_t>(base); v < m.vertices.size(); ++v) {
        m.vertices[v].pos = root + turn.rotate(m.vertices[v].pos - root);
        m.vertices[v].normal = turn.rotate(m.vertices[v].normal);
    }
    // Orient every tongue triangle outwards from the slab's axis.
    for (size_t t = 0; t < m.triangles.size(); ++t) {
        auto& tr = m.triangles[t];
        if (tr[0] < base) continue;
        const Vec3 n = cross(m.vertices[tr[1]].pos - m.vertices[tr[0]].pos,
                             m.vertices[tr[2]].pos - m.vertices[tr[0]].pos);
        const Vec3 c = (m.vertices[tr[0]].pos + m.vertices[tr[1]].pos + m.vertices[tr[2]].pos) / 3.0;
        const Vec3 local = turn.conj().rotate(c - root);
        const Vec3 axisPoint = root + turn.rotate(Vec3(std::clamp(local.x, 0.0, lengthX), 0, 0));
        if (dot(n, c - axisPoint) < 0) std::swap(tr[1], tr[2]);
    }
}

// The field gradient by central differences with a step of 0.002, normalized.
Vec3 fieldNormal(const std::vector<Primitive>& shapes, const Vec3& p) {
    const double e = 0.002;
    return normalize(Vec3(bodyField(shapes, p + Vec3(e, 0, 0)) - bodyField(shapes, p - Vec3(e, 0, 0)),
                          bodyField(shapes, p + Vec3(0, e, 0)) - bodyField(shapes, p - Vec3(0, e, 0)),
                          bodyField(shapes, p + Vec3(0, 0, e)) - bodyField(shapes, p - Vec3(0, 0, e))));
}

// The point of the body's surface nearest `p`: steps down the field along its gradient.
Vec3 nearestSurfacePoint(const std::vector<Primitive>& shapes, Vec3 p) {
    // Each step moves against the unit gradient by the field value, which lands in one step for an
    // exact distance field. It stops below 1e-5 or after 16 steps, returning the last point even
    // if it has not converged.
    for (int i = 0; i < 16; ++i) {
        const double d = bodyField(shapes, p);
        if (std::fabs(d) < 1e-5) break;
        p = p - fieldNormal(shapes, p) * d;
    }
    return p;
}

}  // namespace

// The steps below depend on each other in order. Triangle charts and corners feed the packing, the
// packed rectangles feed cornerUV, and the nose pass indexes mesh.shiny by body triangle, so the
// eyes and tongue must come after it.
BodyMesh buildBodyMesh(const BodyParams& body, const Skeleton& skel, const std::vector<Primitive>& shapes) {
    BodyMesh result;

    // 1. The implicit body, polygonized and simplified.
    Vec3 low(1e9, 1e9, 1e9), high(-1e9, -1e9, -1e9);
    // The box encloses a sphere of each shape's radius around its centre and is padded by 0.05, so
    // the polygonizer's grid surrounds the whole surface.
    for (const Primitive& p : shapes) {
        low = vmin(low, p.centre - Vec3(p.radius, p.radius, p.radius));
        high = vmax(high, p.centre + Vec3(p.radius, p.radius, p.radius));
    }
    low -= Vec3(0.05, 0.05, 0.05);
    high += Vec3(0.05, 0.05, 0.05);
    const TriMesh raw = polygonize([&](const Vec3& p) { return bodyField(shapes, p); }, low, high, kStep);
    const TriMesh skin = simplify(raw, kBodyTriangles);
    // Normals of the smooth field, not of the facets.
    std::vector<Vec3> normals = vertexNormals(skin);
    for (size_t i = 0; i < normals.size(); ++i) {
        const Vec3 n = fieldNormal(shapes, skin.vertices[i]);
        // The field normal replaces the facet normal only where the two roughly agree (dot > 0.2);
        // elsewhere the facet normal stays.
        if (dot(n, normals[i]) > 0.2) normals[i] = n;
    }

    // 2. Skin weights and the chart of every vertex.
    std::vector<SkinVertex> base(skin.vertices.size());
    std::vector<int> vertexChart(skin.vertices.size());
    for (size_t i = 0; i < skin.vertices.size(); ++i) {
        base[i].pos = skin.vertices[i];
        base[i].normal = normals[i];
        skinWeights(shapes, skin.vertices[i], base[i]);
        // Each vertex takes its chart from its strongest bone.
        vertexChart[i] = chartOfBone(base[i].bone[0]);
    }
    // Where the simplified surface touches itself (the lips meeting at the front of the mouth),
    // vertices at one place move as one, so the skin never tears open there.
    {
        // Vertices are sorted by x, and only those less than kSame apart in x are compared. A
        // vertex within kSame of an earlier one in that order copies its bones and weights.
        constexpr double kSame = 1e-4;
        std::vector<size_t> order(base.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return base[a].pos.x < base[b].pos.x; });
        for (size_t a = 0; a < order.size(); ++a)
            for (size_t b = a + 1; b < order.size() && base[order[b]].pos.x - base[order[a]].pos.x < kSame;
                 ++b)
                if (length(base[order[b]].pos - base[order[a]].pos) < kSame) {
                    base[order[b]].bone = base[order[a]].bone;
                    base[order[b]].weight = base[order[a]].weight;
                }
    }

    // 3. Triangles go to the chart most of their corners belong to; corners are projected
    // in that chart and copied once per chart (and per side of a seam).
    const auto axes = chartAxes(body, skel, shapes);
    struct Corner {
        double u, a;
    };
    std::vector<int> triChart(skin.triangles.size());
    std::vector<std::array<Corner, 3>> triCorners(skin.triangles.size());
    std::array<double, ChartCount> uMin, uMax, aMax;
    std::array<std::vector<double>, ChartCount> radii;
    uMin.fill(1e9);
    uMax.fill(-1e9);
    aMax.fill(2 * kPi);
    for (size_t t = 0; t < skin.triangles.size(); ++t) {
        const auto& tr = skin.triangles[t];
        // Corner 0's chart is used unless corners 1 and 2 agree, which gives the majority when
        // there is one and corner 0's chart when all three differ.
        int c = vertexChart[tr[0]];
        if (vertexChart[tr[1]] == vertexChart[tr[2]]) c = vertexChart[tr[1]];
        triChart[t] = c;
        double us[3], as[3], rs[3];
        for (int k = 0; k < 3; ++k)
            axes[c].project(skin.vertices[tr[k]], us[k], as[k], rs[k]);
        const double lo = std::min({as[0], as[1], as[2]}), hi = std::max({as[0], as[1], as[2]});
        // A span over π means the triangle straddles the seam, so the small angles get 2π added:
        // 6.2, 0.1 and 0.2 become 6.2, 6.38 and 6.48. That is why aMax can exceed its starting 2π.
        if (hi - lo > kPi)
            for (double& a : as)
                if (a < kPi) a += 2 * kPi;
        for (int k = 0; k < 3; ++k) {
            triCorners[t][k] = {us[k], as[k]};
            uMin[c] = std::min(uMin[c], us[k]);
            uMax[c] = std::max(uMax[c], us[k]);
            aMax[c] = std::max(aMax[c], as[k]);
            radii[c].push_back(rs[k]);
        }
    }
    std::array<double, ChartCount> radius{};
    for (int c = 0; c < ChartCount; ++c) {
        auto& r = radii[c];
        if (r.empty()) continue;
        // A chart's height is its angle range times the median corner radius (at least 0.01),
        // which is about the circumference at a typical radius.
        std::nth_element(r.begin(), r.begin() + r.size() / 2, r.end());
        radius[c] = std::max(r[r.size() / 2], 0.01);
    }

    // 4. Pack the charts (and the eye and tongue patches) at the largest common scale.
    std::array<PackItem, ChartCount> items;
    PackItem eyeItem{64, 64}, tongueItem{24, 24};
    std::vector<PackItem*> all;
    double scale = 1200;  // texels per withers height
    // Scale starts at 1200 texels per unit and shrinks 3% per failed attempt. Each chart gets a
    // one-texel border (the +2 here and the +1 in cornerUV), and the head chart is scaled by
    // kHeadTexels. A chart spanning 0.5 in u is 602 texels wide at the first scale, too wide for
    // 512, so the loop shrinks. After 200 failures it throws.
    for (int attempt = 0; attempt < 200; ++attempt, scale *= 0.97) {
        all.clear();
        for (int c = 0; c < ChartCount; ++c) {
            if (radii[c].empty()) continue;
            const double cs = scale * (c == ChartHead ? kHeadTexels : 1.0);
            items[c].w = static_cast<int>(std::ceil((uMax[c] - uMin[c]) * cs)) + 2;
            items[c].h = static_cast<int>(std::ceil(aMax[c] * radius[c] * cs)) + 2;
            all.push_back(&items[c]);
        }
        all.push_back(&eyeItem);
        all.push_back(&tongueItem);
        if (pack(all, kCoatSize, 5)) break;
        if (attempt == 199) throw std::runtime_error("the coat charts do not fit the texture");
    }
    result.coat.eye = {eyeItem.x, eyeItem.y, eyeItem.w, eyeItem.h};
    result.coat.tongue = {tongueItem.x, tongueItem.y, tongueItem.w, tongueItem.h};

    SkinnedMesh& mesh = result.mesh;
    // A skin vertex is emitted once per chart and rounded UV. Corners of one chart with the same
    // UV share a vertex, while the same point on another chart, or on the far side of a seam where
    // the angle gained 2π, gets a copy.
    std::map<std::tuple<int, int, long long, long long>, int> copies;
    auto cornerUV = [&](int c, const Corner& k, double& u, double& v) {
        const double cs = scale * (c == ChartHead ? kHeadTexels : 1.0);
        u = (items[c].x + 1 + (k.u - uMin[c]) * cs) / kCoatSize;
        v = (items[c].y + 1 + k.a * radius[c] * cs) / kCoatSize;
    };
    for (size_t t = 0; t < skin.triangles.size(); ++t) {
        std::array<int, 3> out;
        const int c = triChart[t];
        for (int k = 0; k < 3; ++k) {
            const int vi = skin.triangles[t][k];
            double u, v;
            cornerUV(c, triCorners[t][k], u, v);
            const auto key = std::make_tuple(vi, c, std::llround(u * 1e7), std::llround(v * 1e7));
            auto it = copies.find(key);
            if (it == copies.end()) {
                SkinVertex sv = base[vi];
                sv.u = u;
                sv.v = v;
                mesh.vertices.push_back(sv);
                it = copies.emplace(key, static_cast<int>(mesh.vertices.size()) - 1).first;
            }
            out[k] = it->second;
        }
        mesh.triangles.push_back(out);
        // One shiny entry per body triangle, in the same order as skin.triangles, so the nose pass
        // can index it by t.
        mesh.shiny.push_back(0);
    }
    // The nose leather: triangles all of whose corners lie nearest the nose's shape.
    {
        // A vertex counts as nose when its nearest shape belongs to Part::Nose; a triangle is
        // shiny only if all three corners do.
        std::vector<char> nose(skin.vertices.size(), 0);
        for (size_t i = 0; i < skin.vertices.size(); ++i) {
            double best = std::numeric_limits<double>::max();
            Part part = Part::Fur;
            for (const Primitive& p : shapes) {
                const double d = p.distance(skin.vertices[i]);
                if (d < best) best = d, part = p.part;
            }
            nose[i] = part == Part::Nose;
        }
        for (size_t t = 0; t < skin.triangles.size(); ++t) {
            const auto& tr = skin.triangles[t];
            mesh.shiny[t] = nose[tr[0]] && nose[tr[1]] && nose[tr[2]];
        }
    }

    // 5. The texel map: each body texel's point, normal and nearest shape.
    CoatLayout& coat = result.coat;
    // filled is 0 for untouched texels, 1 for texels taken from just outside a triangle's edge,
    // and 2 for texels whose centre lies inside one.
    coat.texels.assign(static_cast<size_t>(kCoatSize) * kCoatSize, Texel{});
    std::vector<char> filled(coat.texels.size(), 0);
    for (const auto& tr : mesh.triangles) {
        const SkinVertex* v[3] = {&mesh.vertices[tr[0]], &mesh.vertices[tr[1]], &mesh.vertices[tr[2]]};
        double px[3], py[3];
        for (int k = 0; k < 3; ++k)
            px[k] = v[k]->u * kCoatSize, py[k] = v[k]->v * kCoatSize;
        // Twice the signed area in texel space; triangles with no area are skipped, and the box is
        // grown by a texel on every side.
        const double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        if (std::fabs(area) < 1e-12) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}) - 1)));
        const int x1 =
            std::min(kCoatSize - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}) + 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}) - 1)));
        const int y1 =
            std::min(kCoatSize - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}) + 1)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                double w[3];
                // Barycentric weights of the texel centre.
                w[0] = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / area;
                w[1] = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / area;
                w[2] = 1 - w[0] - w[1];
                const double minW = std::min({w[0], w[1], w[2]});
                // Texels whose centre lies inside take the triangle; those just outside an
                // edge take it too unless a triangle already covers them.
                const size_t idx = static_cast<size_t>(y) * kCoatSize + x;
                const bool inside = minW >= -1e-9;
                // Outside texels are kept only if no weight is below -0.6 and no triangle has
                // claimed them yet. Their weights are clamped and renormalised: -0.2, 0.6 and 0.6
                // become 0, 0.5 and 0.5. Inside texels always overwrite, so a later covering
                // triangle wins.
                if (!inside && (minW < -0.6 || filled[idx] == 2)) continue;
                if (!inside && filled[idx] == 1) continue;
                if (!inside) {
                    for (double& ww : w)
                        ww = std::max(ww, 0.0);
                    const double s = w[0] + w[1] + w[2];
                    for (double& ww : w)
                        ww /= s;
                }
                Texel& tx = coat.texels[idx];
                tx.pos = v[0]->pos * w[0] + v[1]->pos * w[1] + v[2]->pos * w[2];
                tx.normal = normalize(v[0]->normal * w[0] + v[1]->normal * w[1] + v[2]->normal * w[2]);
                filled[idx] = inside ? 2 : 1;
            }
    }
    for (size_t i = 0; i < coat.texels.size(); ++i) {
        if (!filled[i]) continue;
        Texel& tx = coat.texels[i];
        double best = std::numeric_limits<double>::max();
        // Each filled texel gets its nearest shape's index and the position along that shape.
        for (size_t k = 0; k < shapes.size(); ++k) {
            double along;
            const double d = shapes[k].distance(tx.pos, &along);
            if (d < best) best = d, tx.prim = static_cast<int>(k), tx.along = along;
        }
        // Creases: how much of the space along the normal the body itself takes.
        double occ = 0;
        // The field is sampled at 0.025 to 0.1 along the normal with weights 1/2 to 1/16. Each
        // term is zero where the field equals the height, as in open space for a distance field,
        // and grows where the body takes up that space.
        for (int s = 1; s <= 4; ++s) {
            const double h = 0.025 * s;
            occ += (h - bodyField(shapes, tx.pos + tx.normal * h)) / h * (1.0 / (1 << s));
        }
        tx.occlusion = clamp01(occ * 0.9);
    }
    // Texels beside the charts repeat the nearest body texel, so filtering adds no seams.
    std::deque<size_t> queue;
    std::vector<int> distance(coat.texels.size(), -1);
    for (size_t i = 0; i < coat.texels.size(); ++i)
        if (filled[i]) {
            distance[i] = 0;
            coat.texels[i].fillFrom = static_cast<int>(i);
            queue.push_back(i);
        }
    while (!queue.empty()) {
        const size_t i = queue.front();
        queue.pop_front();
        if (distance[i] >= 6) continue;
        const int x = static_cast<int>(i % kCoatSize), y = static_cast<int>(i / kCoatSize);
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= kCoatSize || ny >= kCoatSize) continue;
            const size_t n = static_cast<size_t>(ny) * kCoatSize + nx;
            if (distance[n] >= 0) continue;
            distance[n] = distance[i] + 1;
            coat.texels[n].fillFrom = coat.texels[i].fillFrom;
            queue.push_back(n);
        }
    }

    // 6. Eyes, half sunk into the head where the skeleton puts them, and the tongue.
    result.eyeRadius = body.eyeRadius;
    for (int side = 0; side < 2; ++side) {
        const int bone = side == 0 ? EyeL : EyeR;
        // The eye joint is moved onto the surface, and the eye centre sits half a radius inside
        // along the normal. With a radius of 0.04 the centre is 0.02 below the surface, and the
        // front pole stands 0.02 out.
        const Vec3 surf = nearestSurfacePoint(shapes, skel.joint[bone]);
        const Vec3 n = fieldNormal(shapes, surf);
        // Looking well forwards of the surface normal and a little up, towards whoever stands
        // in front of the dog.
        const Vec3 out = normalize(n + Vec3(0.9, 0.12, 0));
        const Vec3 centre = surf - n * (body.eyeRadius * 0.5);
        result.eyeCentre[side] = centre;
        result.eyeOut[side] = out;
        addEye(mesh, centre, out, body.eyeRadius, bone, coat.eye);
    }
    // The tongue lies on the floor of the mouth, inside the lower jaw's shape.
    for (const Primitive& p : shapes) {
        // Only the first RoundCone shape on the Jaw bone is used; with none, no tongue is added.
        // The root sits 20% along its axis and 0.15 r1 up, the tongue is 62% of the axis long, and
        // it is at least 0.012 thick.
        if (p.bone != Jaw || p.kind != Primitive::RoundCone) continue;
        const Vec3 axis = p.b - p.a;
        const Vec3 root = p.a + axis * 0.2 + Vec3(0, p.r1 * 0.15, 0);
        const double len = length(axis) * 0.62;
        const double width = std::min(p.r1, p.r2) * p.sz * 1.0;
        addTongue(mesh, root, normalize(axis), len, width, std::max(0.012, p.r2 * 0.4), coat.tongue);
        break;
    }
    // Eye and tongue triangles, appended after the body's, are marked shiny, while body triangles
    // keep their nose flags.
    mesh.shiny.resize(mesh.triangles.size(), 1);
    return result;
}

}  // namespace content::dog
