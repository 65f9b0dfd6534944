#pragma once
// The dog's body as an implicit surface: rounded cones and ellipsoids hung on the bones of
// the rest pose, joined with a smooth union. The same shapes later decide the skin weights
// and tell the coat painter which part of the body a point belongs to.
#include <vector>

#include "DogBody.h"
#include "DogSkeleton.h"

namespace content::dog {

enum class Part { Fur, Nose, Pad };

struct Primitive {
    enum Kind { Ellipsoid, RoundCone } kind = Ellipsoid;
    int bone = Pelvis;
    Part part = Part::Fur;
    // Ellipsoid: centre a, radii r (along the frame's axes). Round cone: from a (radius r1) to
    // b (radius r2), its cross-section stretched by (sy, sz) along the frame's y and z.
    Vec3 a, b, r;
    double r1 = 0, r2 = 0;
    double sy = 1, sz = 1;
    Quat frame;             // local axes -> model axes
    double blend = 0.05;    // smooth-union radius with what came before
    double falloff = 0.05;  // how far its bone's skin weight reaches beyond its surface
    // Bounding sphere (filled by finish()).
    Vec3 centre;
    double radius = 0;
    void finish();
    // Signed distance (approximate outside the exact cases); t receives the position along a
    // cone's axis (0 at a, 1 at b), or 0.5 for an ellipsoid.
    double distance(const Vec3& p, double* t = nullptr) const;
};

Primitive ellipsoid(int bone, Vec3 centre, Vec3 radii, double blend, Quat frame = Quat());
Primitive roundCone(int bone, Vec3 a, Vec3 b, double r1, double r2, double blend);

// The shapes of a body in the skeleton's rest pose (units of the withers height).
std::vector<Primitive> makePrimitives(const BodyParams& body, const Skeleton& skeleton);

// The smooth union of all shapes: negative inside.
double bodyField(const std::vector<Primitive>& shapes, const Vec3& p);

}  // namespace content::dog
