#pragma once
// The animation track shared by every dog model. content/dogs/animacje.txt lists the clips
// (name, length in frames, speed in frames per 60 Hz frame, looping, played backwards); the
// layout of the track follows from that list alone, so data/animacje.dat holds one set of
// frame ranges for every model. The motions themselves are code (DogClips.cpp), posed on
// each body's own rig.
#include <filesystem>
#include <string>
#include <vector>

#include "DogRig.h"

namespace content::dog {

struct ClipInfo {
    std::string name;
    int frames = 0;
    double speed = 1;
    bool loop = false;
    bool reverse = false;  // played from its last frame down to its first
    bool trick = false;    // lives in the trick model file
    std::string sameAs;    // another name for an earlier clip (same frames)
};

struct PlacedClip {
    ClipInfo info;
    int first = 0, last = 0;              // frames of the clip on the track, first < last
    int regionFirst = 0, regionLast = 0;  // with the held frames around it
    // As written to data/animacje.dat: start and End (End < start when played backwards).
    int start() const { return info.reverse ? last : first; }
    int end() const { return info.reverse ? first : last; }
};

// Frames kept before and after every clip, holding its end poses (or continuing a loop), so a
// frame that overshoots the end of an animation still shows that animation.
constexpr int kClipPad = 4;

struct AnimationLayout {
    std::vector<PlacedClip> clips;  // normal clips, then trick clips, in file order
    int frames = 0;                 // the track runs from frame 0 to this frame
    const PlacedClip* find(const std::string& name) const;
};

std::vector<ClipInfo> readAnimationList(const std::filesystem::path& file);
AnimationLayout layoutAnimations(const std::vector<ClipInfo>& clips);
// The text of data/animacje.dat.
std::string animationDataFile(const AnimationLayout& layout);

// The poses of one body at every frame of the track: the normal model shows the normal clips
// (and stands at rest over the trick frames), the trick model the other way round.
struct AnimationSet {
    AnimationLayout layout;
    std::vector<Pose> normal, tricks;  // frames + 1 poses each
};

AnimationSet animateBody(const Rig& rig, const AnimationLayout& layout);

// The motion of one clip at time t (frames from its first frame); throws for an unknown clip.
Pose clipPose(const Rig& rig, const std::string& name, double t, const ClipInfo& info);
bool hasClip(const std::string& name);

}  // namespace content::dog
