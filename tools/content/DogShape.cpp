/*
 * Describes a body as a signed distance field, a smooth union of ellipsoids and round cones each
 * tied to a bone. makePrimitives places every shape from the body parameters and the shifted
 * skeleton's joints and landmarks. bodyField merges them with smin and skips shapes whose bounding
 * sphere cannot change the result. Whenever a shape's ends, radii, squash or frame change, finish
 * must run again to refresh that bounding sphere.
 */
#include "DogShape.h"

#include <limits>

namespace content::dog {

namespace {

// The frame whose x axis points along `dir` and whose y axis is as close to `up` as it can be.
Quat frameAlong(const Vec3& dir, const Vec3& up) {
    // Gram–Schmidt: `up` minus its part along x. If up is parallel to dir, another world axis is
    // used.
    const Vec3 x = normalize(dir);
    Vec3 y = up - x * dot(up, x);
    if (length(y) < 1e-6) y = std::fabs(x.y) < 0.9 ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    y = normalize(y);
    const Vec3 z = cross(x, y);
    // Rotation matrix with columns x, y, z -> quaternion.
    const double m00 = x.x, m11 = y.y, m22 = z.z;
    const double tr = m00 + m11 + m22;
    Quat q;
    // The branch is chosen by the largest diagonal term so s never nears zero.
    if (tr > 0) {
        const double s = std::sqrt(tr + 1) * 2;
        q = {0.25 * s, (y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {(y.z - z.y) / s, 0.25 * s, (y.x + x.y) / s, (z.x + x.z) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(z.x - x.z) / s, (y.x + x.y) / s, 0.25 * s, (z.y + y.z) / s};
    } else {
        const double s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(x.y - y.x) / s, (z.x + x.z) / s, (z.y + y.z) / s, 0.25 * s};
    }
    return normalize(q);
}

// Polynomial smooth minimum. When |a − b| ≥ k it equals min; at a = b = 0 with k = 0.1 it gives
// −0.025. k ≤ 0 gives the hard min.
double smin(double a, double b, double k) {
    if (k <= 0) return std::min(a, b);
    const double h = std::max(k - std::fabs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k * 0.25;
}

}  // namespace

Primitive ellipsoid(int bone, Vec3 centre, Vec3 radii, double blend, Quat frame) {
    Primitive p;
    p.kind = Primitive::Ellipsoid;
    p.bone = bone;
    p.a = centre;
    p.r = radii;
    p.frame = frame;
    p.blend = blend;
    // Replaced for every shape by the last loop of makePrimitives.
    p.falloff = std::max(blend, 0.02);
    p.finish();
    return p;
}

Primitive roundCone(int bone, Vec3 a, Vec3 b, double r1, double r2, double blend) {
    Primitive p;
    p.kind = Primitive::RoundCone;
    p.bone = bone;
    p.a = a;
    p.b = b;
    p.r1 = r1;
    p.r2 = r2;
    p.frame = frameAlong(b - a, {0, 1, 0});
    p.blend = blend;
    p.falloff = std::max(blend, 0.02);
    p.finish();
    return p;
}

void Primitive::finish() {
    if (kind == Ellipsoid) {
        centre = a;
        radius = std::max({r.x, r.y, r.z});
    } else {
        centre = (a + b) * 0.5;
        // Bounding sphere: half the axis plus the larger end radius, widened by any squash factor
        // above 1.
        radius = length(b - a) * 0.5 + std::max(r1, r2) * std::max({1.0, sy, sz});
    }
}

double Primitive::distance(const Vec3& p, double* t) const {
    // Works in the shape's own frame with `a` at the origin; negative results are inside. t
    // receives the axial position from 0 to 1, or 0.5 for an ellipsoid.
    const Vec3 q = frame.conj().rotate(p - a);
    if (kind == Ellipsoid) {
        if (t) *t = 0.5;
        const Vec3 k0v(q.x / r.x, q.y / r.y, q.z / r.z);
        const Vec3 k1v(q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z));
        const double k0 = length(k0v), k1 = length(k1v);
        // At the exact centre the approximation divides by zero, so the smallest radius is
        // returned as depth.
        if (k1 < 1e-12) return -std::min({r.x, r.y, r.z});
        // First-order ellipsoid distance estimate: exact on the surface, approximate away from it.
        return k0 * (k0 - 1) / k1;
    }
    // Round cone: the convex hull of two spheres, in the (axial, radial) plane.
    const double L = length(b - a);
    const double x = q.x;
    // The radial distance is unsquashed by sy and sz, and the result is multiplied by the smallest
    // factor below 1 so stretching never overstates distance.
    const double rho = std::sqrt((q.y / sy) * (q.y / sy) + (q.z / sz) * (q.z / sz));
    const double squash = std::min({1.0, sy, sz});
    if (t) *t = L > 0 ? clamp01(x / L) : 0.0;
    // One sphere contains the other, so no tangent side exists.
    if (std::fabs(r1 - r2) >= L) {
        const double d1 = std::sqrt(x * x + rho * rho) - r1;
        const double d2 = std::sqrt((x - L) * (x - L) + rho * rho) - r2;
        return std::min(d1, d2) * squash;
    }
    // The side touches both spheres. sinA is its slope against the axis, and its length between
    // tangent points is L·cosA.
    const double sinA = (r1 - r2) / L, cosA = std::sqrt(1 - sinA * sinA);
    // Tangent point on the first sphere and the side's direction.
    const double t1x = r1 * sinA, t1y = r1 * cosA;
    // s is the point's position along the side, measured from the first tangent point: below 0 the
    // first sphere is nearest, past L·cosA the second.
    const double s = (x - t1x) * cosA - (rho - t1y) * sinA;
    double d;
    if (s < 0)
        d = std::sqrt(x * x + rho * rho) - r1;
    else if (s > L * cosA)
        d = std::sqrt((x - L) * (x - L) + rho * rho) - r2;
    else
        d = x * sinA + rho * cosA - r1;
    return d * squash;
}

double bodyField(const std::vector<Primitive>& shapes, const Vec3& p) {
    double d = std::numeric_limits<double>::max();
    for (const Primitive& s : shapes) {
        // A shape farther than its blend radius beyond the current surface changes nothing.
        const double lower = length(p - s.centre) - s.radius;
        // The distance to the bounding sphere is a lower bound. If it is at least d + blend, smin
        // would return d unchanged.
        if (d != std::numeric_limits<double>::max() && lower >= d + s.blend) continue;
        const double di = s.distance(p);
        // The first shape is taken as is; each later shape blends with its own blend width. An
        // empty list returns the largest double.
        d = d == std::numeric_limits<double>::max() ? di : smin(d, di, s.blend);
    }
    return d;
}

std::vector<Primitive> makePrimitives(const BodyParams& b, const Skeleton& s) {
    std::vector<Primitive> out;
    const auto& j = s.joint;
    const double C = b.chestDepth, halfW = b.chestWidth / 2;
    const double coat = b.coat;
    const Vec3 shoulderL = j[UpperArmL];

    // Trunk: rib cage, fore chest, loin, rump.
    const Vec3 ribs(shoulderL.x - 0.2, 1 - C / 2 - 0.03, 0);
    const double ribLen = std::max(0.26, 0.3 * b.trunk);
    out.push_back(ellipsoid(Chest, ribs, {ribLen + coat, C / 2 + coat, halfW + coat}, 0.0));
    out.push_back(ellipsoid(Chest, {shoulderL.x - 0.03, shoulderL.y + 0.04, 0},
                            {0.13 + coat + b.ruff * 0.5, 0.2 + b.ruff * 0.5, halfW * 0.85 + coat}, 0.09));
    const Vec3 hipL = j[ThighL];
    const double rumpY = (b.croup + hipL.y) / 2 + 0.02;
    const Vec3 rump(hipL.x + 0.02, rumpY, 0);
    // Rump radius is 62% of the croup's height above the hip joint.
    const double rumpR = (b.croup - hipL.y) * 0.62;
    // The loin cone runs from behind the ribs to behind the rump. Its back radius is the larger of
    // the waist-narrowed chest and the rump.
    out.push_back(roundCone(Spine, ribs + Vec3(-ribLen * 0.4, 0.06, 0), rump + Vec3(0.08, 0.02, 0),
                            C / 2 * 0.86 + coat, std::max(C / 2 * b.waist, rumpR * 0.95) + coat, 0.12));
    out.push_back(ellipsoid(Pelvis, rump, {rumpR * 1.05 + coat, rumpR + coat, halfW * 0.88 + coat}, 0.08));

    // Neck in two pieces, thicker at the base; a ruff adds to it.
    const double neckR = b.neckThickness + coat + b.ruff;
    out.push_back(roundCone(Neck1, j[Neck1] + Vec3(-0.05, -0.04, 0), j[Neck2], neckR,
                            neckR * 0.86 - b.ruff * 0.3, 0.1));
    out.push_back(roundCone(Neck2, j[Neck2], j[Head] + Vec3(0.02, -0.01, 0), neckR * 0.86 - b.ruff * 0.3,
                            b.neckThickness * 0.72 + coat, 0.06));

    // Head: skull, cheeks, muzzle, lower jaw, nose.
    const double hl = b.headLength;
    const double skullR = b.skullWidth / 2;
    out.push_back(ellipsoid(Head, s.skull, {hl * (0.3 - 0.1 * b.muzzleShare), skullR * 0.98, skullR}, 0.05));
    // A blunt muzzle, blended softly into the cheeks.
    Primitive muzzle = roundCone(Head, s.muzzleBase, s.muzzleEnd, b.muzzleWidth / 2 * 1.05,
                                 b.muzzleWidth / 2 * 0.94, 0.075 + 0.05 * (1 - b.stop));
    // Squashing changes the bounding radius, hence the second finish.
    muzzle.sy = b.muzzleDepth / b.muzzleWidth;
    muzzle.finish();
    out.push_back(muzzle);
    out.push_back(ellipsoid(Head, {s.stop.x - hl * 0.1, s.muzzleBase.y - b.muzzleDepth * 0.15, 0},
                            {hl * 0.22, b.muzzleDepth * 0.78, skullR * 0.9}, 0.07));
    if (b.flews > 0) {
        for (double side : {-1.0, 1.0})
            out.push_back(ellipsoid(Head,
                                    {mix(s.stop.x, s.noseTip.x, 0.5), s.muzzleEnd.y - b.muzzleDepth * 0.42,
                                     side * b.muzzleWidth * 0.28},
                                    {(s.noseTip.x - s.stop.x) * 0.45, b.flews, b.muzzleWidth * 0.26}, 0.035));
    }
    Primitive jaw =
        roundCone(Jaw, j[Jaw] + Vec3(0, -0.005, 0), s.chin, b.muzzleDepth * 0.4, b.muzzleDepth * 0.3, 0.05);
    // Widened sideways to at least its depth.
    jaw.sz = std::max(1.0, b.muzzleWidth / b.muzzleDepth * 0.85);
    jaw.finish();
    out.push_back(jaw);
    // The nose leather caps the front of the muzzle, high on it, and stands out of the fur.
    const double nr = b.noseRadius;
    // Placed from the muzzle cone's front surface, using its end radius.
    const double muzzleFront = s.muzzleEnd.x + muzzle.r2;
    Primitive nose = ellipsoid(Head, {muzzleFront - nr * 0.38, s.muzzleEnd.y + b.muzzleDepth * 0.2, 0},
                               {nr * 0.8, nr * 0.72, nr * 1.08}, 0.025);
    nose.part = Part::Nose;
    out.push_back(nose);

    // Legs.
    for (const LegChain& leg : legChains()) {
        const double sg = leg.side;
        // Lower legs take half the coat thickness.
        const double up = b.legUpper + coat, low = b.legLower + coat * 0.5;
        if (leg.front) {
            out.push_back(roundCone(leg.top, j[leg.top] + Vec3(0.02, -0.06, 0), j[leg.upper], up * 0.8,
                                    up * 1.15, 0.08));
            out.push_back(roundCone(leg.upper, j[leg.upper], j[leg.lower], up * 1.1, up * 0.8, 0.05));
            out.push_back(roundCone(leg.lower, j[leg.lower], j[leg.foot], low * 1.05, low * 0.78, 0.04));
            out.push_back(roundCone(leg.foot, j[leg.foot], j[leg.paw], low * 0.78, low * 0.74, 0.03));
        } else {
            out.push_back(roundCone(leg.upper, j[leg.upper] + Vec3(-0.02, 0.03, 0), j[leg.lower], up * 1.5,
                                    up * 0.95, 0.08));
            out.push_back(roundCone(leg.lower, j[leg.lower], j[leg.foot], up * 0.9, low * 0.72, 0.045));
            out.push_back(roundCone(leg.foot, j[leg.foot], j[leg.paw], low * 0.72, low * 0.74, 0.03));
        }
        const Vec3 toe =
            leg.front ? (sg < 0 ? s.frontToeL : s.frontToeR) : (sg < 0 ? s.hindToeL : s.hindToeR);
        // Paw centred halfway between the paw joint and its toe, nudged back.
        const Vec3 pawC = (j[leg.paw] + toe) * 0.5;
        Primitive paw =
            ellipsoid(leg.paw, pawC + Vec3(-0.01, 0.0, 0), {b.paw * 1.3, b.paw * 0.72, b.paw * 0.95}, 0.035);
        out.push_back(paw);
    }

    // Tail: a cone per bone, thinning to the tip; a plume thickens the middle.
    const double tr = b.tailThickness + coat * 0.6;
    for (int k = 0; k < 5; ++k) {
        const Vec3 from = j[Tail1 + k];
        const Vec3 to = k < 4 ? j[Tail1 + k + 1] : s.tailTip;
        // Radius factors fall by 0.1 per bone, to 0.4 at the tip.
        const double f0 = 1 - 0.1 * k, f1 = 1 - 0.1 * (k + 1) - (k == 4 ? 0.1 : 0);
        // The plume follows a sine, largest mid-tail: 0.28 of `plume` at the base, near 1 at the
        // third bone, 0 at the tip.
        const double plume0 = b.plume * std::sin(kPi * (k + 0.5) / 5.5),
                     plume1 = b.plume * std::sin(kPi * (k + 1.5) / 5.5);
        out.push_back(
            roundCone(Tail1 + k, from, to, tr * f0 + plume0, tr * f1 + plume1, k == 0 ? 0.05 : 0.02));
    }

    // Ears: two flattened pieces each.
    for (double sg : {-1.0, 1.0}) {
        const int e1 = sg < 0 ? EarL1 : EarR1, e2 = sg < 0 ? EarL2 : EarR2;
        const Vec3 tip = sg < 0 ? s.earTipL : s.earTipR;
        const double w = b.earWidth / 2 + b.feathering * 0.3;
        const double thick = 0.03 + b.feathering * 0.2;
        // The ear's thin direction: forward for standing ears, sideways for hanging ones.
        Vec3 flat;
        switch (b.ears) {
            case EarType::Drop:
                flat = {0, 0, sg};
                break;
            case EarType::Folded:
                flat = normalize(Vec3(1, 0.3, 0.2 * sg));
                break;
            default:
                flat = normalize(Vec3(1, 0, -0.25 * sg));
                break;
        }
        // Bat ears keep 75% of their width at the tip, pricked ears 18%, and others 60%.
        const double tipW = b.ears == EarType::Bat       ? w * 0.75
                            : b.ears == EarType::Pricked ? w * 0.18
                                                         : w * 0.6;
        Primitive base = roundCone(e1, j[e1], j[e2], w * 0.85, w, 0.03);
        Primitive outer = roundCone(e2, j[e2], tip, w, tipW, 0.02);
        for (Primitive* p : {&base, &outer}) {
            // With this up vector, the frame's z axis lies along `flat` across the ear's axis, so
            // squashing z makes the ear thin in that direction.
            p->frame = frameAlong(p->b - p->a, cross(flat, p->b - p->a));
            p->sz = thick / std::max(w, 0.02);
            p->finish();
        }
        if (b.ears == EarType::Folded) {
            // The folded tip lies flatter.
            outer.frame = frameAlong(outer.b - outer.a, cross(Vec3(0.4, 1, 0), outer.b - outer.a));
            outer.finish();
        }
        out.push_back(base);
        out.push_back(outer);
    }

    for (Primitive& p : out) {
        // Skin weights reach about a third of the local thickness past a shape.
        const double size =
            p.kind == Primitive::Ellipsoid ? std::min({p.r.x, p.r.y, p.r.z}) : std::min(p.r1, p.r2);
        // Example: a smallest radius of 0.05 gives 0.0225; 0.3 gives 0.135, clamped to 0.08.
        p.falloff = std::clamp(size * 0.45, 0.012, 0.08);
    }
    return out;
}

}  // namespace content::dog
