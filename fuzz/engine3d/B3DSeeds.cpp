// Writes the B3D fuzzer's seed models into the folder given: a plain quad, a
// skinned arm with two bones and key frames, and a painted model with
// textures, brushes, two coordinate sets and a small node tree.
#include <cstdio>
#include <string>

#include "engine3d/B3DWriter.h"

namespace {

TB3DVertex vertex(float x, float y, float z, float u, float v) {
    TB3DVertex vx;
    vx.x = x, vx.y = y, vx.z = z;
    vx.nz = -1;
    vx.u0 = u, vx.v0 = v;
    vx.u1 = v, vx.v1 = u;
    return vx;
}

TB3DMesh quadMesh(int brush) {
    TB3DMesh mesh;
    mesh.vertices = {vertex(-1, -1, 0, 0, 1), vertex(-1, 1, 0, 0, 0), vertex(1, 1, 0, 1, 0),
                     vertex(1, -1, 0, 1, 1)};
    mesh.tris = {TB3DTris{brush, {{0, 1, 2}, {0, 2, 3}}}};
    return mesh;
}

TB3DModel quad() {
    TB3DModel m;
    TB3DNode n;
    n.name = "quad";
    n.mesh = quadMesh(-1);
    m.nodes = {n};
    return m;
}

TB3DKey key(int frame, float y, float w, float z) {
    TB3DKey k;
    k.frame = frame;
    k.position[1] = y;
    k.rotation[0] = w, k.rotation[3] = z;
    return k;
}

// A strip of three rows skinned to a lower and an upper bone; the upper one
// turns half a turn and back over twelve frames.
TB3DModel arm() {
    TB3DModel m;
    TB3DNode root;
    root.name = "arm";
    TB3DMesh mesh;
    mesh.vertices = {vertex(-1, 0, 0, 0, 1),   vertex(1, 0, 0, 1, 1),  vertex(-1, 2, 0, 0, 0.5f),
                     vertex(1, 2, 0, 1, 0.5f), vertex(-1, 4, 0, 0, 0), vertex(1, 4, 0, 1, 0)};
    mesh.tris = {TB3DTris{-1, {{0, 2, 3}, {0, 3, 1}, {2, 4, 5}, {2, 5, 3}}}};
    root.mesh = mesh;
    root.anim = TB3DAnim{0, 12, 30};
    TB3DNode lower;
    lower.name = "lower";
    lower.bone = std::vector<std::pair<int, float>>{{0, 1}, {1, 1}, {2, 0.5f}, {3, 0.5f}};
    lower.keys = {TB3DKeys{1 | 4, {key(0, 0, 1, 0), key(12, 0, 1, 0)}}};
    TB3DNode upper;
    upper.name = "upper";
    upper.position[1] = 2;
    upper.bone = std::vector<std::pair<int, float>>{{2, 0.5f}, {3, 0.5f}, {4, 1}, {5, 1}};
    upper.keys = {TB3DKeys{1 | 4, {key(0, 2, 1, 0), key(6, 2, 0, 1), key(12, 2, 1, 0)}},
                  TB3DKeys{2, {TB3DKey{}}}};
    lower.children = {upper};
    root.children = {lower};
    m.nodes = {root};
    return m;
}

// Two textures (one present beside the model, one missing), two brushes, a mesh
// with colours and two coordinate sets drawn by both, and children below it.
TB3DModel painted() {
    TB3DModel m;
    TB3DTexture skin;
    skin.file = "skin.png";
    TB3DTexture missing;
    missing.file = "textures\\missing.png";
    missing.flags = 1 | 2 | 65536;
    missing.scale_x = 2, missing.rotation = 0.5f;
    m.textures = {skin, missing};
    TB3DBrush fur;
    fur.name = "fur";
    fur.textures = {0, 1};
    TB3DBrush eyes;
    eyes.name = "eyes";
    eyes.red = 0.2f, eyes.alpha = 0.5f, eyes.shininess = 0.8f, eyes.blend = 3, eyes.fx = 1;
    eyes.textures = {-1};
    m.brushes = {fur, eyes};
    TB3DNode root;
    root.name = "dog";
    root.rotation[0] = 0.7071f, root.rotation[2] = 0.7071f;
    root.scale[0] = 2;
    TB3DMesh mesh = quadMesh(0);
    mesh.brush = 1;
    mesh.vertex_flags = 1 | 2;
    mesh.tex_coord_sets = 2;
    for (auto& v : mesh.vertices)
        v.red = 0.5f, v.green = 0.25f;
    mesh.tris.push_back(TB3DTris{1, {{1, 2, 3}}});
    root.mesh = mesh;
    TB3DNode head;
    head.name = "head";
    head.position[1] = 1.5f;
    head.mesh = quadMesh(1);
    TB3DNode ear;
    ear.name = "ear";
    head.children = {ear};
    TB3DNode tail;
    tail.name = "tail";
    tail.position[2] = -1;
    root.children = {head, tail};
    m.nodes = {root};
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: b3d_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = TB3DWriter::Save(quad(), folder + "/quad.b3d");
    ok = TB3DWriter::Save(arm(), folder + "/arm.b3d") && ok;
    ok = TB3DWriter::Save(painted(), folder + "/painted.b3d") && ok;
    return ok ? 0 : 1;
}
