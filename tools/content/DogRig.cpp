/*
 * Turns Controls into a Pose and a Pose into world placements. solve writes trunk, neck, head,
 * jaw, tongue, eye, ear and tail rotations straight from the controls. It then calls world on that
 * partial pose to learn where each leg hangs, and solves each non-free leg with a two-bone chain
 * plus the pastern or hock segment. The optional mesh is used for eye sinking and for lowest,
 * which skins vertex heights through carry.
 */
#include "DogRig.h"

#include <limits>

namespace content::dog {

// Rotations about Y for yaw, Z for pitch and X for roll, multiplied in that order.
Quat eulerYPR(double yaw, double pitch, double roll) {
    return rotY(yaw) * rotZ(pitch) * rotX(roll);
}

namespace {

// Only Drop counts as hanging; every other ear type takes the upright branch in solve.
bool upright(EarType e) {
    return e != EarType::Drop;
}

// Where the middle joint of a two-bone chain goes so the chain reaches from a towards c,
// bending towards `pole`.
Vec3 twoBone(const Vec3& a, const Vec3& c, double l1, double l2, const Vec3& pole) {
    // Law of cosines in the plane of a, c and the pole. The distance is clamped so the triangle
    // exists: with l1 = l2 = 0.3 and c 0.7 away, dist becomes 0.5999, cosA ≈ 1, and the chain lies
    // straight towards c.
    Vec3 d = c - a;
    double dist = length(d);
    const double minD = std::fabs(l1 - l2) + 1e-4, maxD = l1 + l2 - 1e-4;
    const Vec3 dir = dist > 1e-9 ? d / dist : Vec3(0, -1, 0);
    dist = std::clamp(dist, minD, maxD);
    const double cosA = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0, 1.0);
    const double sinA = std::sqrt(1 - cosA * cosA);
    // Only the pole's part across the a–c line counts; a pole along that line falls back to a
    // fixed axis.
    Vec3 perp = pole - dir * dot(pole, dir);
    if (length(perp) < 1e-9) perp = std::fabs(dir.x) < 0.9 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    perp = normalize(perp - dir * dot(perp, dir));
    return a + (dir * cosA + perp * sinA) * l1;
}

// The heading (yaw only) of a rotation's forward axis.
Quat headingOf(const Quat& q) {
    // Yaw of the forward axis projected on the ground; a forward axis pointing straight up or down
    // gives no rotation.
    const Vec3 f = q.rotate({1, 0, 0});
    if (std::fabs(f.x) + std::fabs(f.z) < 1e-6) return Quat();
    return rotY(deg(std::atan2(-f.z, f.x)));
}

}  // namespace

Rig::Rig(const BodyParams& body, const Skeleton& skeleton, const BodyMesh* mesh)
    : body_(body), skel_(skeleton), mesh_(mesh) {
    // The mesh is kept by pointer and must outlive the rig. Trunk vertices are those whose first
    // bone slot is the pelvis, spine or chest.
    if (mesh_) {
        for (size_t i = 0; i < mesh_->mesh.vertices.size(); ++i) {
            const int b = mesh_->mesh.vertices[i].bone[0];
            if (b == Pelvis || b == Spine || b == Chest) trunkVertices_.push_back(static_cast<int>(i));
        }
    }
}

Vec3 Rig::restPaw(int leg) const {
    return skel_.joint[legChains()[leg].paw];
}

Controls Rig::rest() const {
    Controls c;
    for (int k = 0; k < 4; ++k)
        c.legs[k].paw = restPaw(k);
    return c;
}

Vec3 Rig::bitePoint() const {
    const Vec3 a = skel_.muzzleBase, b = skel_.muzzleEnd;
    // The point lies 42% of the way from stop to muzzle end in x and from muzzle base to end in y,
    // lowered by 42% of muzzle depth, on the midline.
    return {mix(skel_.stop.x, b.x, 0.42), mix(a.y, b.y, 0.42) - body_.muzzleDepth * 0.42, 0};
}

WorldPose Rig::world(const Pose& pose) const {
    WorldPose w;
    const auto& j = skel_.joint;
    // Relies on each bone's parent having a lower index, so w.rot[p] and w.pos[p] are filled
    // before bone b uses them.
    for (int b = 0; b < BoneCount; ++b) {
        const int p = boneParent(b);
        if (p < 0) {
            w.rot[b] = pose.local[b];
            w.pos[b] = j[b] + pose.root;
        } else {
            w.rot[b] = w.rot[p] * pose.local[b];
            w.pos[b] = w.pos[p] + w.rot[p].rotate(j[b] - j[p] + pose.offset[b]);
        }
    }
    return w;
}

Vec3 Rig::carry(const WorldPose& w, int bone, const Vec3& restPoint) const {
    return w.pos[bone] + w.rot[bone].rotate(restPoint - skel_.joint[bone]);
}

double Rig::lowest(const Pose& pose, bool trunkOnly) const {
    if (!mesh_) return 0;
    const WorldPose w = world(pose);
    double low = std::numeric_limits<double>::max();
    // Blend-skinned height; the loop stops at the first zero weight, so weights are taken to be
    // packed before zeros.
    auto vertexY = [&](const SkinVertex& v) {
        double y = 0;
        for (int k = 0; k < 4 && v.weight[k] > 0; ++k)
            y += v.weight[k] * carry(w, v.bone[k], v.pos).y;
        return y;
    };
    // With an empty vertex list the result stays at the largest double.
    if (trunkOnly) {
        for (int i : trunkVertices_)
            low = std::min(low, vertexY(mesh_->mesh.vertices[i]));
    } else {
        for (const SkinVertex& v : mesh_->mesh.vertices)
            low = std::min(low, vertexY(v));
    }
    return low;
}

Pose Rig::solve(const Controls& c) const {
    Pose p;
    p.local.fill(Quat());
    p.offset.fill(Vec3());
    const auto& j = skel_.joint;
    p.root = c.pelvis;
    p.local[Pelvis] = eulerYPR(c.pelvisYaw, c.pelvisPitch, c.pelvisRoll);
    p.local[Spine] = eulerYPR(c.spineYaw, c.spinePitch, c.spineRoll);
    // Spine and chest share one rotation, so the requested bend is applied at both.
    p.local[Chest] = eulerYPR(c.spineYaw, c.spinePitch, c.spineRoll);
    // Each neck bone takes half, so the two together give the full neck angle.
    p.local[Neck1] = eulerYPR(c.neckYaw * 0.5, c.neckPitch * 0.5, c.neckRoll * 0.5);
    p.local[Neck2] = eulerYPR(c.neckYaw * 0.5, c.neckPitch * 0.5, c.neckRoll * 0.5);
    p.local[Head] = eulerYPR(c.headYaw, c.headPitch, c.headRoll);
    p.local[Jaw] = rotZ(-c.jaw);
    // The tongue slides forward out of the open mouth and hangs over the lower lip.
    const double muzzle = skel_.noseTip.x - j[Tongue].x;
    p.local[Tongue] = rotZ(-28 * c.tongue);
    p.offset[Tongue] = Vec3(muzzle * 0.42 * c.tongue, -0.004 * c.tongue, 0);
    // Closing the eyes sinks them under the lids of the head's surface.
    if (mesh_)
        for (int side = 0; side < 2; ++side)
            p.offset[side == 0 ? EyeL : EyeR] = mesh_->eyeOut[side] * (-c.blink * mesh_->eyeRadius * 1.05);

    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? -1 : 1;
        const int e1 = side == 0 ? EarL1 : EarR1, e2 = side == 0 ? EarL2 : EarR2;
        const double back = c.earBack + (side == 0 ? c.earBackL : c.earBackR);
        // Hanging ears mirror every sign so the same controls move them the natural way.
        if (upright(body_.ears)) {
            p.local[e1] = rotZ(back) * rotX(s * c.earOut);
            p.local[e2] = rotX(s * c.earFlop) * rotZ(back * 0.3);
        } else {
            p.local[e1] = rotZ(-back) * rotX(-s * c.earOut);
            p.local[e2] = rotX(-s * c.earFlop) * rotZ(-back * 0.2);
        }
    }

    for (int k = 0; k < 5; ++k) {
        // Each bone lags 0.55 radians behind the one before. Amplitude grows from 0.55 × tailWag
        // at the base to 1.03 × tailWag at the tip; tailPitch acts on the first bone only.
        const double wag = c.tailWag * std::sin(c.tailPhase - 0.55 * k) * (0.55 + 0.12 * k);
        const double pitch = (k == 0 ? -c.tailPitch : 0) - c.tailCurl;
        p.local[Tail1 + k] = rotY(wag) * rotZ(pitch);
    }

    // Trunk placement so far decides where the legs hang from.
    WorldPose w = world(p);
    const Quat heading = headingOf(w.rot[Chest]);
    const Quat headingHind = headingOf(w.rot[Pelvis]);
    for (int k = 0; k < 4; ++k) {
        const LegChain& leg = legChains()[k];
        const LegControl& lc = c.legs[k];
        const int trunk = leg.front ? Chest : Pelvis;
        const Quat& wt = w.rot[trunk];
        // Free front legs give a quarter of the swing to the shoulder blade and three quarters to
        // the upper arm; hind legs give it all to the thigh.
        if (lc.free) {
            if (leg.front) p.local[leg.top] = rotZ(lc.swing * 0.25);
            p.local[leg.upper] =
                (leg.front ? rotZ(lc.swing * 0.75) : rotZ(lc.swing)) * rotX(leg.side * lc.spread);
            p.local[leg.lower] = rotZ(lc.bend);
            p.local[leg.foot] = rotZ(lc.flex);
            p.local[leg.paw] = rotZ(lc.pawPitch);
            continue;
        }
        const Quat& hd = leg.front ? heading : headingHind;
        // Pastern or hock segment: its rest slope, turned as asked.
        const Vec3 footRest = j[leg.paw] - j[leg.foot];
        // A planted segment turns with the yaw-only heading, so trunk pitch or roll does not tilt
        // it; otherwise it follows the trunk.
        const Vec3 footDir = (lc.planted ? hd : wt).rotate(rotZ(lc.foot).rotate(footRest));
        const Vec3 ankle = lc.paw - footDir;
        Vec3 top;
        if (leg.front) {
            // The shoulder blade follows part of the leg's swing.
            const Vec3 shoulder0 =
                w.pos[trunk] + wt.rotate(j[leg.top] - j[trunk]) + wt.rotate(j[leg.upper] - j[leg.top]);
            const Vec3 v = wt.conj().rotate(ankle - shoulder0);
            const Vec3 r = j[leg.foot] - j[leg.upper];
            // The angle between the rest upper-to-foot direction and the wanted shoulder-to-ankle
            // direction, in the trunk's axes, wrapped to ±180. The blade takes 30% of it, capped
            // at 25: 50 gives 15, 100 gives 25.
            const double swing = deg(std::atan2(v.y, v.x) - std::atan2(r.y, r.x));
            double a = swing;
            while (a > 180)
                a -= 360;
            while (a < -180)
                a += 360;
            p.local[leg.top] = rotZ(std::clamp(a * 0.3, -25.0, 25.0));
            const Quat ws = wt * p.local[leg.top];
            top = w.pos[trunk] + wt.rotate(j[leg.top] - j[trunk]) + ws.rotate(j[leg.upper] - j[leg.top]);
            // Written back so parentOfUpper below sees the turned blade.
            w.rot[leg.top] = ws;
        } else {
            top = w.pos[trunk] + wt.rotate(j[leg.upper] - j[trunk]);
        }
        const double l1 = length(j[leg.lower] - j[leg.upper]);
        const double l2 = length(j[leg.foot] - j[leg.lower]);
        const Vec3 out = Vec3(0, 0, leg.side) * std::sin(rad(lc.outward));
        // The bend side, in trunk axes, points backward for front legs and forward for hind ones.
        // It is swung outward by `outward` degrees, with a fixed 0.12 sideways lean.
        const Vec3 pole = wt.rotate(Vec3(leg.front ? -1 : 1, 0, 0) * std::cos(rad(lc.outward)) + out +
                                    Vec3(0, 0, leg.side * 0.12));
        const Vec3 mid = twoBone(top, ankle, l1, l2, pole);
        const Vec3 dirLower = ankle - mid;
        // Reach as far as the chain allows towards the ankle.
        const Vec3 reached = mid + normalize(dirLower) * l2;
        const Quat wUpper = between(j[leg.lower] - j[leg.upper], mid - top);
        const Quat wLower = between(j[leg.foot] - j[leg.lower], reached - mid);
        const Quat wFoot = between(footRest, lc.paw - reached);
        const Quat wPaw = lc.planted ? hd * rotZ(lc.pawPitch) : wFoot * rotZ(lc.pawPitch);
        const Quat parentOfUpper = leg.front ? w.rot[leg.top] : wt;
        // Each local is the parent's world rotation undone from the bone's world rotation,
        // renormalized against drift.
        p.local[leg.upper] = normalize(parentOfUpper.conj() * wUpper);
        p.local[leg.lower] = normalize(wUpper.conj() * wLower);
        p.local[leg.foot] = normalize(wLower.conj() * wFoot);
        p.local[leg.paw] = normalize(wFoot.conj() * wPaw);
    }
    return p;
}

}  // namespace content::dog
