#pragma once
// Closed triangle meshes from implicit surfaces, and their simplification.
#include <array>
#include <functional>
#include <vector>

#include "DogMath.h"

namespace content::dog {

struct TriMesh {
    std::vector<Vec3> vertices;
    std::vector<std::array<int, 3>> triangles;  // counter-clockwise seen from outside
};

// The surface where field(p) = 0 (negative inside) within [low, high], sampled every `step`,
// by marching tetrahedra: watertight and consistently oriented. The field is evaluated on
// `threads` threads; the result does not depend on their number.
TriMesh polygonize(const std::function<double(const Vec3&)>& field, Vec3 low, Vec3 high, double step,
                   int threads = 2);

// Quadric-error edge collapses until at most `targetTriangles` remain; keeps the mesh closed
// and manifold and never flips a triangle.
TriMesh simplify(const TriMesh& mesh, size_t targetTriangles);

// Area-weighted vertex normals.
std::vector<Vec3> vertexNormals(const TriMesh& mesh);

}  // namespace content::dog
