#pragma once
// The one skeleton shared by every dog model: the same bones, names and parents for all
// body types, so one animation track layout fits every model file. Joint positions depend
// on the body's proportions.
#include <array>
#include <string>

#include "DogBody.h"
#include "DogMath.h"

namespace content::dog {

enum Bone {
    Pelvis,
    Spine,
    Chest,
    Neck1,
    Neck2,
    Head,
    Jaw,
    Tongue,
    EarL1,
    EarL2,
    EarR1,
    EarR2,
    EyeL,
    EyeR,
    Tail1,
    Tail2,
    Tail3,
    Tail4,
    Tail5,
    ScapulaL,
    UpperArmL,
    ForearmL,
    PasternL,
    FrontPawL,
    ScapulaR,
    UpperArmR,
    ForearmR,
    PasternR,
    FrontPawR,
    ThighL,
    ShinL,
    HockL,
    HindPawL,
    ThighR,
    ShinR,
    HockR,
    HindPawR,
    BoneCount
};

const char* boneName(int bone);
int boneParent(int bone);
// The bone on the other side (L <-> R), or the bone itself on the midline.
int mirrorBone(int bone);
// Steps between two bones in the hierarchy.
int boneDistance(int a, int b);

// Leg chains, front then hind, left then right: the first bone and the paw.
struct LegChain {
    int top, upper, lower, foot, paw;  // front: scapula, upper arm, forearm, pastern, paw
    bool front;                        // hind: thigh, thigh, shin, hock, paw (top == upper)
    double side;                       // -1 left, +1 right
};
const std::array<LegChain, 4>& legChains();

struct Skeleton {
    // Joint of each bone in the rest pose (standing), model units: withers height 1, origin on
    // the ground under the middle of the trunk, x forward, y up, z to the dog's right.
    std::array<Vec3, BoneCount> joint;
    // Points that end a chain (where a bone's shape ends): paw tips, nose, ear and tail tips.
    Vec3 frontToeL, frontToeR, hindToeL, hindToeR;
    Vec3 noseTip, chin, earTipL, earTipR, tailTip;
    Vec3 withers, croupTop;
    // Head landmarks: centre of the skull, the stop, the muzzle's axis from the stop to the nose.
    Vec3 skull, stop, muzzleBase, muzzleEnd;
    double headLength = 0;
};

Skeleton makeSkeleton(const BodyParams& body);

}  // namespace content::dog
