#pragma once
// A body type's skinned mesh: the implicit body polygonized and simplified, skin weights of
// at most four bones, UV charts packed into the coat texture, eyes and tongue, and for each
// texel of the coat texture the point of the body it shows (what the coat painter needs).
#include <array>
#include <vector>

#include "DogShape.h"

namespace content::dog {

constexpr int kCoatSize = 512;

struct SkinVertex {
    Vec3 pos, normal;
    double u = 0, v = 0;  // texture coordinates, 0..1, v downwards
    std::array<int, 4> bone{{0, 0, 0, 0}};
    std::array<double, 4> weight{{0, 0, 0, 0}};
};

struct SkinnedMesh {
    std::vector<SkinVertex> vertices;
    std::vector<std::array<int, 3>> triangles;
    // Per triangle: part of the wet, glossy pieces (eyes, nose leather, tongue) that the model
    // file gives a shiny surface of their own.
    std::vector<char> shiny;
};

// What one texel of the coat shows.
struct Texel {
    Vec3 pos, normal;      // rest pose, withers-height units
    int prim = -1;         // nearest body shape, -1 when the texel is not on the body
    double along = 0;      // position along that shape's axis, 0..1
    double occlusion = 0;  // 0 open, towards 1 in creases
    int fillFrom = -1;     // for texels off the body: the body texel whose colour it repeats
};

struct PatchRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct CoatLayout {
    std::vector<Texel> texels;  // kCoatSize x kCoatSize, rows top to bottom
    PatchRect eye, tongue;      // painted whole by the coat painter
};

struct BodyMesh {
    SkinnedMesh mesh;
    CoatLayout coat;
    // Where the eyes sit (centre, outward direction, radius) and the tongue's rest shape.
    Vec3 eyeCentre[2], eyeOut[2];
    double eyeRadius = 0;
};

// Builds the mesh of a body whose skeleton and shapes are given (withers-height units).
BodyMesh buildBodyMesh(const BodyParams& body, const Skeleton& skeleton,
                       const std::vector<Primitive>& shapes);

}  // namespace content::dog
