#pragma once
// Posing the shared skeleton: a handful of readable controls (trunk, neck, head, ears, tail,
// and where each paw stands) turned into bone rotations, with the legs solved by inverse
// kinematics so paws stay where they are put.
#include <array>
#include <vector>

#include "DogMesh.h"
#include "DogSkeleton.h"

namespace content::dog {

// Bone rotations relative to the parent (the rest pose has none), the pelvis' offset from its
// rest place, and extra offsets of the eyes and tongue in their parent's axes.
struct Pose {
    Vec3 root;
    std::array<Quat, BoneCount> local;
    std::array<Vec3, BoneCount> offset;
};

// World (model-space) placement of every bone for a pose.
struct WorldPose {
    std::array<Quat, BoneCount> rot;
    std::array<Vec3, BoneCount> pos;
};

struct LegControl {
    Vec3 paw;             // where the paw joint goes (model space)
    double pawPitch = 0;  // toes up (+) or curled down (-), degrees
    double foot = 0;      // pastern / hock segment turned forward (+) from its rest slope, degrees
    bool planted = true;  // a planted paw keeps level with the ground and faces the trunk's heading
    double outward = 0;   // knee or elbow turned outwards, degrees
    // A free leg (not solved): joint angles in degrees, the paw field is ignored.
    bool free = false;
    double swing = 0, bend = 0, flex = 0, spread = 0;
};

struct Controls {
    Vec3 pelvis;                                            // offset of the pelvis from rest
    double pelvisPitch = 0, pelvisYaw = 0, pelvisRoll = 0;  // + nose up, + to the left, + rolls right
    double spinePitch = 0, spineYaw = 0, spineRoll = 0;     // bend at the loin and at the chest, each
    double neckPitch = 0, neckYaw = 0, neckRoll = 0;        // over both neck bones
    double headPitch = 0, headYaw = 0, headRoll = 0;
    double jaw = 0;                               // degrees open
    double tongue = 0;                            // 0 in the mouth, 1 hanging out
    double blink = 0;                             // 0 open, 1 closed
    double earBack = 0, earOut = 0, earFlop = 0;  // both ears
    double earBackL = 0, earBackR = 0;            // one ear more
    double tailPitch = 0;                         // raise the whole tail
    double tailWag = 0;                           // degrees of the sideways swing
    double tailPhase = 0;                         // radians: the swing travels down the tail
    double tailCurl = 0;                          // degrees added to every joint upwards
    std::array<LegControl, 4> legs;               // in legChains() order
};

class Rig {
  public:
    Rig(const BodyParams& body, const Skeleton& skeleton, const BodyMesh* mesh);

    const Skeleton& skeleton() const { return skel_; }
    const BodyParams& body() const { return body_; }
    // Controls for the rest pose: every paw where it stands.
    Controls rest() const;
    Pose solve(const Controls& c) const;
    WorldPose world(const Pose& pose) const;
    // A point given in a bone's rest position (model space) carried along by the pose.
    Vec3 carry(const WorldPose& w, int bone, const Vec3& restPoint) const;
    // The lowest point of the skinned body; with `trunkOnly` only vertices held by the trunk.
    double lowest(const Pose& pose, bool trunkOnly) const;
    // Rest position of a paw joint and of the joints legs hang from.
    Vec3 restPaw(int leg) const;

    // The point between the jaws where a carried toy sits (rest pose, model space).
    Vec3 bitePoint() const;

  private:
    BodyParams body_;
    Skeleton skel_;
    const BodyMesh* mesh_;
    std::vector<int> trunkVertices_;
};

// The rotation from three angles in degrees: yaw of pitch of roll.
Quat eulerYPR(double yaw, double pitch, double roll);

}  // namespace content::dog
