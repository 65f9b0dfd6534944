/*
 * Fixed tables give every bone its name and parent, and makeSkeleton places the rest-pose joints
 * from the body's proportions. Leg joints are computed once with positive z and then placed on
 * each side through legChains, whose side sign flips z for the left. Head, ear and tail joints are
 * built from earlier results such as the neck end, the skull and the stop, so the order of steps
 * inside makeSkeleton matters. boneDistance and mirrorBone rely only on the parent table and on
 * the order of the Bone enum.
 */
#include "DogSkeleton.h"

#include <cstdlib>

namespace content::dog {

namespace {

struct BoneInfo {
    const char* name;
    int parent;
};

// Indexed by Bone, so the entries must stay in the enum's order. Each parent comes earlier in the
// list than its child, and only the pelvis has -1 as its parent.
const BoneInfo kBones[BoneCount] = {
    {"pelvis", -1},          {"spine", Pelvis},       {"chest", Spine},        {"neck1", Chest},
    {"neck2", Neck1},        {"head", Neck2},         {"jaw", Head},           {"tongue", Jaw},
    {"earL1", Head},         {"earL2", EarL1},        {"earR1", Head},         {"earR2", EarR1},
    {"eyeL", Head},          {"eyeR", Head},          {"tail1", Pelvis},       {"tail2", Tail1},
    {"tail3", Tail2},        {"tail4", Tail3},        {"tail5", Tail4},        {"scapulaL", Chest},
    {"upperArmL", ScapulaL}, {"forearmL", UpperArmL}, {"pasternL", ForearmL},  {"frontPawL", PasternL},
    {"scapulaR", Chest},     {"upperArmR", ScapulaR}, {"forearmR", UpperArmR}, {"pasternR", ForearmR},
    {"frontPawR", PasternR}, {"thighL", Pelvis},      {"shinL", ThighL},       {"hockL", ShinL},
    {"hindPawL", HockL},     {"thighR", Pelvis},      {"shinR", ThighR},       {"hockR", ShinR},
    {"hindPawR", HockR},
};

}  // namespace

// There is no range check here: bone must lie in 0..BoneCount-1.
const char* boneName(int bone) {
    return kBones[bone].name;
}
int boneParent(int bone) {
    return kBones[bone].parent;
}

// Ears and eyes are listed one by one because their L and R bones sit next to each other. Legs are
// shifted as whole blocks.
int mirrorBone(int bone) {
    switch (bone) {
        case EarL1:
            return EarR1;
        case EarL2:
            return EarR2;
        case EarR1:
            return EarL1;
        case EarR2:
            return EarL2;
        case EyeL:
            return EyeR;
        case EyeR:
            return EyeL;
        default:
            break;
    }
    // Front-leg blocks are five bones long, so ScapulaR - ScapulaL is 5 and ForearmL (21) maps to
    // ForearmR (26). Hind blocks are four long, so ShinL (30) maps to ShinR (34).
    if (bone >= ScapulaL && bone <= FrontPawL) return bone + (ScapulaR - ScapulaL);
    if (bone >= ScapulaR && bone <= FrontPawR) return bone - (ScapulaR - ScapulaL);
    if (bone >= ThighL && bone <= HindPawL) return bone + (ThighR - ThighL);
    if (bone >= ThighR && bone <= HindPawR) return bone - (ThighR - ThighL);
    return bone;
}

// Counts the steps from each bone up to the pelvis, lifts the deeper bone to the same depth, then
// walks both up together until they meet. Example: EarL2 (depth 7) and EyeR (depth 6). One step
// lifts EarL2 to EarL1, then both step to Head, giving 3.
int boneDistance(int a, int b) {
    int depthA = 0, depthB = 0;
    for (int x = a; boneParent(x) >= 0; x = boneParent(x))
        ++depthA;
    for (int x = b; boneParent(x) >= 0; x = boneParent(x))
        ++depthB;
    int steps = 0;
    while (depthA > depthB)
        a = boneParent(a), --depthA, ++steps;
    while (depthB > depthA)
        b = boneParent(b), --depthB, ++steps;
    while (a != b)
        a = boneParent(a), b = boneParent(b), steps += 2;
    return steps;
}

// Built once and returned by reference. Hind legs have no scapula, so top repeats the thigh, and
// makeSkeleton writes that bone only once.
const std::array<LegChain, 4>& legChains() {
    static const std::array<LegChain, 4> legs = {{
        {ScapulaL, UpperArmL, ForearmL, PasternL, FrontPawL, true, -1},
        {ScapulaR, UpperArmR, ForearmR, PasternR, FrontPawR, true, 1},
        {ThighL, ThighL, ShinL, HockL, HindPawL, false, -1},
        {ThighR, ThighR, ShinR, HockR, HindPawR, false, 1},
    }};
    return legs;
}

Skeleton makeSkeleton(const BodyParams& b) {
    Skeleton s;
    auto& j = s.joint;
    const double T = b.trunk;
    // Height of the chest's underside, since the withers sit at y = 1. A chest depth of 0.45 puts
    // it at 0.55, and the point of shoulder then sits at 0.55 + 0.135 = 0.685.
    const double brisket = 1.0 - b.chestDepth;
    // Every z below is a fraction of this half width, taken on the right side and mirrored to the
    // left by side().
    const double halfW = b.chestWidth / 2;

    // Front leg: the point of shoulder sits low on the chest, the elbow at the brisket.
    const Vec3 shoulder(T / 2 - 0.05, brisket + 0.3 * b.chestDepth, halfW * 0.72);
    const double pawY = b.paw * 0.85;
    const Vec3 scapula(shoulder.x - 0.17, 0.9, halfW * 0.55);
    const Vec3 elbow(shoulder.x - 0.07, brisket - 0.01, halfW * 0.78);
    // The max keeps the wrist at least 0.06 above the paw joint when 0.26 of the brisket height
    // would fall lower, as on short legs.
    const Vec3 wrist(elbow.x + 0.02, std::max(pawY + 0.06, 0.26 * brisket + 0.03), halfW * 0.74);
    const Vec3 frontPaw(wrist.x + 0.03, pawY, halfW * 0.72);

    // Hind leg: hip joint under the croup, knee forward, hock back.
    const double hipY = b.croup * 0.6;
    const Vec3 hip(-T / 2 + 0.13, hipY, halfW * 0.62);
    const Vec3 stifle(hip.x + 0.1, hipY * 0.56, halfW * 0.66);
    // The same floor keeps the hock at least 0.06 above the paw joint.
    const Vec3 hock(hip.x - 0.07, std::max(pawY + 0.06, hipY * 0.32), halfW * 0.6);
    const Vec3 hindPaw(hock.x + 0.025, pawY, halfW * 0.6);

    // A sign of -1 mirrors a right-side point to the left; +1 keeps it as it is.
    auto side = [](Vec3 p, double sign) { return Vec3(p.x, p.y, p.z * sign); };
    // Front legs fill all five bones. Hind legs skip top because it is the same bone as upper.
    for (const LegChain& leg : legChains()) {
        const double sg = leg.side;
        if (leg.front) {
            j[leg.top] = side(scapula, sg);
            j[leg.upper] = side(shoulder, sg);
            j[leg.lower] = side(elbow, sg);
            j[leg.foot] = side(wrist, sg);
            j[leg.paw] = side(frontPaw, sg);
        } else {
            j[leg.upper] = side(hip, sg);
            j[leg.lower] = side(stifle, sg);
            j[leg.foot] = side(hock, sg);
            j[leg.paw] = side(hindPaw, sg);
        }
    }
    // Each toe point lies 1.25 paw sizes in front of its paw joint and 35% of the paw height below
    // it.
    const double toe = b.paw * 1.25;
    s.frontToeL = side(frontPaw + Vec3(toe, -pawY * 0.35, 0), -1);
    s.frontToeR = side(frontPaw + Vec3(toe, -pawY * 0.35, 0), 1);
    s.hindToeL = side(hindPaw + Vec3(toe, -pawY * 0.35, 0), -1);
    s.hindToeR = side(hindPaw + Vec3(toe, -pawY * 0.35, 0), 1);

    // Spine: pelvis over the hips, loin in the middle, chest behind the withers.
    s.withers = Vec3(scapula.x + 0.02, 1.0, 0);
    s.croupTop = Vec3(hip.x + 0.02, b.croup, 0);
    // The pelvis joint sits 60% of the way up from the hip joint to the croup, and 0.05 ahead of
    // the hips.
    j[Pelvis] = Vec3(hip.x + 0.05, hipY + 0.6 * (b.croup - hipY), 0);
    j[Spine] = Vec3(mix(hip.x, shoulder.x, 0.42), mix(b.croup, 1.0, 0.5) - 0.1, 0);
    j[Chest] = Vec3(shoulder.x - 0.28, 0.86, 0);

    // Neck from in front of the withers, up at the neck angle; the head hangs off its end.
    const Vec3 neckDir(std::cos(rad(b.neckAngle)), std::sin(rad(b.neckAngle)), 0);
    j[Neck1] = Vec3(shoulder.x - 0.06, 0.86, 0);
    j[Neck2] = j[Neck1] + neckDir * (b.neckLength * 0.5);
    j[Head] = j[Neck1] + neckDir * b.neckLength;

    // Head: atlas at the joint, skull forward of it, muzzle to the nose.
    const double hl = b.headLength;
    s.headLength = hl;
    const Vec3 head = j[Head];
    const double m = b.muzzleShare;
    // A larger muzzleShare moves the skull centre and the stop back. With m = 0.4 the stop lies
    // 0.6 head lengths ahead of the head joint.
    s.skull = head + Vec3(hl * (0.3 - 0.08 * m), hl * (0.06 + 0.05 * b.stop), 0);
    s.stop = head + Vec3(hl * (1 - m), hl * 0.02, 0);
    s.muzzleBase = Vec3(s.stop.x - hl * 0.06, head.y - hl * 0.03, 0);
    s.muzzleEnd = Vec3(head.x + hl - b.noseRadius * 0.5, head.y - hl * 0.03 - b.muzzleDepth * 0.12, 0);
    s.noseTip = Vec3(head.x + hl, s.muzzleEnd.y + b.muzzleDepth * 0.22, 0);
    s.chin = Vec3(head.x + hl * (1 - 0.12 * m) - b.noseRadius, s.muzzleEnd.y - b.muzzleDepth * 0.4, 0);
    j[Jaw] = head + Vec3(hl * 0.3, -hl * 0.1, 0);
    j[Tongue] = Vec3(mix(j[Jaw].x, s.chin.x, 0.25), s.chin.y + b.muzzleDepth * 0.2, 0);
    const double skullTop = s.skull.y + b.skullWidth * 0.42;
    const double earX = s.skull.x - hl * 0.1;
    const double earZ = b.skullWidth * 0.36;
    j[EarL1] = Vec3(earX, skullTop - b.skullWidth * 0.1, -earZ);
    j[EarR1] = Vec3(earX, skullTop - b.skullWidth * 0.1, earZ);
    Vec3 earDir;  // direction of the ear from its base, right side
    // Each case gives the right ear's direction. The left ear later takes the same vector with z
    // negated.
    switch (b.ears) {
        case EarType::Pricked:
            earDir = normalize(Vec3(0.05, 1, 0.38));
            break;
        case EarType::Bat:
            earDir = normalize(Vec3(0.0, 1, 0.6));
            break;
        case EarType::Folded:
            earDir = normalize(Vec3(0.2, 1, 0.5));
            break;
        case EarType::Drop:
            earDir = normalize(Vec3(-0.05, -1, 0.12));
            break;
    }
    // A non-negative earSpread replaces the preset sideways tilt. The ear leans from vertical by
    // that many degrees (0 upright, 90 straight out) and keeps the preset's forward lean. Drop
    // ears ignore it.
    if (b.earSpread >= 0 && b.ears != EarType::Drop)
        earDir = normalize(Vec3(earDir.x, std::cos(rad(b.earSpread)), std::sin(rad(b.earSpread))));
    // A drop ear leaves the skull a little sideways and hangs along the cheek.
    const Vec3 earMid =
        b.ears == EarType::Drop ? Vec3(-0.01, -b.earLength * 0.3, 0.05) : earDir * (b.earLength * 0.5);
    // Drop ears bend down again to the tip. Folded ears go half their length along earDir, then
    // fold forward and down for 0.42 of the length. All other types point straight along earDir
    // for the full length.
    const Vec3 earTip = b.ears == EarType::Drop ? earMid + Vec3(0.03, -b.earLength * 0.7, 0.015)
                        : b.ears == EarType::Folded
                            ? earMid + normalize(Vec3(0.7, -0.45, 0.2)) * (b.earLength * 0.42)
                            : earDir * b.earLength;
    // The second ear bone starts at the ear's midpoint, mirrored for the left ear.
    j[EarR2] = j[EarR1] + earMid;
    j[EarL2] = j[EarL1] + Vec3(earMid.x, earMid.y, -earMid.z);
    s.earTipR = j[EarR1] + earTip;
    s.earTipL = j[EarL1] + Vec3(earTip.x, earTip.y, -earTip.z);
    // The eyes sit on the face either side of the stop, wide apart and a little high: the
    // look that reads as friendly.
    const double eyeX = s.stop.x - hl * 0.085;
    j[EyeL] = Vec3(eyeX, s.stop.y + hl * 0.1, -b.skullWidth * 0.33);
    j[EyeR] = Vec3(eyeX, s.stop.y + hl * 0.1, b.skullWidth * 0.33);

    // Tail: five bones along the carriage of the type.
    j[Tail1] = Vec3(hip.x - 0.09, b.croup - 0.04, 0);
    // A heading of 0 points straight back (-x), 90 straight up, and beyond 90 forward over the
    // back, as the direction in the loop shows.
    double angles[5] = {};  // heading of each segment, degrees above backward-horizontal
    double share = 1.0;
    switch (b.tail) {
        case TailType::Hanging: {
            const double a[5] = {-40, -60, -72, -75, -68};
            std::copy(a, a + 5, angles);
            break;
        }
        case TailType::Sabre: {
            const double a[5] = {35, 58, 72, 85, 95};
            std::copy(a, a + 5, angles);
            break;
        }
        case TailType::Curled: {
            // Up off the croup, then forwards in a sickle lying over the back.
            const double a[5] = {62, 108, 146, 172, 190};
            std::copy(a, a + 5, angles);
            break;
        }
        case TailType::Docked: {
            const double a[5] = {20, 25, 30, 30, 30};
            std::copy(a, a + 5, angles);
            share = 0.6;
            break;
        }
    }
    Vec3 p = j[Tail1];
    // Five equal segments; a docked tail keeps only 0.6 of the length. Example: tailLength 0.5 on
    // a Sabre tail gives seg 0.1, and its first heading of 35 degrees puts Tail2 at Tail1 +
    // (-0.082, 0.057, 0).
    const double seg = b.tailLength / 5 * share;
    for (int k = 0; k < 5; ++k) {
        const Vec3 dir(-std::cos(rad(angles[k])), std::sin(rad(angles[k])), 0);
        // Tail1 is already placed, so the loop writes the start of each later segment into
        // Tail2..Tail5. After the fifth segment, p is the tip.
        if (k > 0) j[Tail1 + k] = p;
        p = p + dir * seg;
    }
    s.tailTip = p;
    return s;
}

}  // namespace content::dog
