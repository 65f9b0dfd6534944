#pragma once
// A body type built whole and its two model files. Builds are cached for the run, so the
// normal model, the trick model and every coat painted on the body share one build.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DogAnimation.h"
#include "DogMesh.h"
#include "DogRig.h"
#include "DogShape.h"

namespace content::dog {

// Model files are built to this many units per withers height.
constexpr double kUnit = 500;
// The model's origin sits this high above the ground (withers-height units), inside the trunk:
// the game places a dog by that point, and the shadow offsets of data/rasy.dat reach down
// from it to the paws.
constexpr double kOriginHeight = 0.55;
// Where every body holds a carried toy (withers-height units, model space): toys are built
// around this point, so one toy model fits every breed's mouth.
const Vec3 kCarryPoint(1.07, 1.0, 0);

// A body type: proportions, skeleton (moved along so its mouth is over the carry point), shapes,
// mesh and rig. Made once per run and body file.
struct DogBody {
    BodyParams params;
    Skeleton skeleton;
    std::vector<Primitive> shapes;
    BodyMesh mesh;
    std::unique_ptr<Rig> rig;
};

const DogBody& dogBody(const std::filesystem::path& bodyFile);
// The body's poses for the clips of the animation list; made once per run and pair of files.
const AnimationSet& dogAnimations(const std::filesystem::path& bodyFile,
                                  const std::filesystem::path& animationFile);

// The B3D bytes of a body's normal model (tricks = false) or trick model.
std::string dogModelFile(const DogBody& body, const AnimationSet& animations, bool tricks);

}  // namespace content::dog
