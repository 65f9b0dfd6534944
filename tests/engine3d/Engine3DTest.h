#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine3d/B3DWriter.h"
#include "engine3d/Entity.h"

// A fresh engine world for every test: no entities, textures or filters, no
// antialiasing, an 800 x 600 frame for cameras, and model-reader failures
// thrown as exceptions.
class Engine3DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TGlobal::ClearWorld(1, 1, 1);
        TCollisionPair::cp_list.clear();
        ClearTextureFilters();
        TGlobal::AntiAlias(0);
        if (!TGlobal::gl_ready) {
            TGlobal::width = 800;
            TGlobal::height = 600;
        }
        TModel::SetFatalHandler([](const std::string& m) { throw std::runtime_error(m); });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(MERROW_TEST_TMP) / "engine3d" / info->test_suite_name() / info->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        TGlobal::ClearWorld(1, 1, 1);
        TModel::SetFatalHandler(nullptr);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Save(const TB3DModel& model, const std::string& name) const {
        const std::string p = Path(name);
        EXPECT_TRUE(TB3DWriter::Save(model, p));
        return p;
    }

    std::filesystem::path dir_;
};

namespace fixture {

// A plain vertex with a normal facing the viewer.
inline TB3DVertex V(float x, float y, float z, float u = 0, float v = 0) {
    TB3DVertex vx;
    vx.x = x, vx.y = y, vx.z = z;
    vx.nz = -1;
    vx.u0 = u, vx.v0 = v;
    return vx;
}

inline TB3DBrush NamedBrush(const std::string& name) {
    TB3DBrush b;
    b.name = name;
    return b;
}

inline TB3DKey RotKey(int frame, float w, float x, float y, float z) {
    TB3DKey k;
    k.frame = frame;
    k.rotation[0] = w, k.rotation[1] = x, k.rotation[2] = y, k.rotation[3] = z;
    return k;
}

inline TB3DKey PosKey(int frame, float x, float y, float z) {
    TB3DKey k;
    k.frame = frame;
    k.position[0] = x, k.position[1] = y, k.position[2] = z;
    return k;
}

// An upright strip two units wide and four high, three rows of two vertices
// (0,1 at y 0; 2,3 at y 2; 4,5 at y 4), skinned to a lower bone at the origin
// and an upper bone two units above it. Rows 0 and 2 follow their bones fully,
// row 1 half and half. The upper bone turns half a turn about z at frame 10 and
// back at frame 20 of a 30-frame animation.
inline TB3DModel Arm(int frames = 30) {
    TB3DModel m;
    TB3DNode root;
    root.name = "arm";
    TB3DMesh mesh;
    mesh.vertices = {V(-1, 0, 0, 0, 1),   V(1, 0, 0, 1, 1),  V(-1, 2, 0, 0, 0.5f),
                     V(1, 2, 0, 1, 0.5f), V(-1, 4, 0, 0, 0), V(1, 4, 0, 1, 0)};
    TB3DTris tris;
    tris.triangles = {{0, 2, 3}, {0, 3, 1}, {2, 4, 5}, {2, 5, 3}};
    mesh.tris.push_back(tris);
    root.mesh = mesh;
    root.anim = TB3DAnim{0, frames, 30};
    TB3DNode lower;
    lower.name = "lower";
    lower.bone = std::vector<std::pair<int, float>>{{0, 1}, {1, 1}, {2, 0.5f}, {3, 0.5f}};
    TB3DKeys lowerKeys;
    lowerKeys.flags = 1 | 4;
    for (int f : {0, frames}) {
        TB3DKey k = RotKey(f, 1, 0, 0, 0);
        lowerKeys.keys.push_back(k);
    }
    lower.keys.push_back(lowerKeys);
    TB3DNode upper;
    upper.name = "upper";
    upper.position[1] = 2;
    upper.bone = std::vector<std::pair<int, float>>{{2, 0.5f}, {3, 0.5f}, {4, 1}, {5, 1}};
    TB3DKeys upperKeys;
    upperKeys.flags = 1 | 4;
    TB3DKey k0 = RotKey(0, 1, 0, 0, 0);
    k0.position[1] = 2;
    TB3DKey k10 = RotKey(10, 0, 0, 0, 1);
    k10.position[1] = 2;
    TB3DKey k20 = RotKey(20, 1, 0, 0, 0);
    k20.position[1] = 2;
    upperKeys.keys = {k0, k10, k20};
    upper.keys.push_back(upperKeys);
    lower.children.push_back(upper);
    root.children.push_back(lower);
    m.nodes.push_back(root);
    return m;
}

// A static quad mesh node (two triangles) centred on (x, y, z), one unit wide.
inline TB3DNode QuadNode(const std::string& name, float x, float y, float z, int brush = -1) {
    TB3DNode n;
    n.name = name;
    n.position[0] = x, n.position[1] = y, n.position[2] = z;
    TB3DMesh mesh;
    mesh.vertices = {V(-0.5f, -0.5f, 0), V(-0.5f, 0.5f, 0), V(0.5f, 0.5f, 0), V(0.5f, -0.5f, 0)};
    TB3DTris t;
    t.brush = brush;
    t.triangles = {{0, 1, 2}, {0, 2, 3}};
    mesh.tris.push_back(t);
    n.mesh = mesh;
    return n;
}

inline TB3DModel OneQuad() {
    TB3DModel m;
    m.nodes.push_back(QuadNode("quad", 0, 0, 0));
    return m;
}

// Eight vertices; the first four used by one TRIS chunk, the last four by a
// second one with brush secondBrush.
inline TB3DModel TwoTris(int secondBrush) {
    TB3DModel m;
    m.brushes = {NamedBrush("first"), NamedBrush("second")};
    TB3DNode n;
    n.name = "two";
    TB3DMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back(V(static_cast<float>(i), static_cast<float>(i % 2), 0));
    mesh.tris = {TB3DTris{0, {{0, 1, 2}, {1, 3, 2}}}, TB3DTris{secondBrush, {{4, 5, 6}, {5, 7, 6}}}};
    n.mesh = mesh;
    m.nodes = {n};
    return m;
}

// A chain of five bones all weighting vertex 0 (0.1, 0.5, 0.3, 0.05, 0.4); the
// first two also weight vertex 1 (1 each), the fourth vertex 2 (0.9) and the
// fifth vertex 3 (0.7), so every bone moves some vertex whichever four weights
// of vertex 0 a reader keeps.
inline TB3DModel FiveWeights() {
    TB3DModel m = OneQuad();
    TB3DNode& root = m.nodes[0];
    root.anim = TB3DAnim{0, 10, 30};
    const float weights[5] = {0.1f, 0.5f, 0.3f, 0.05f, 0.4f};
    TB3DNode* parent = &root;
    for (int i = 0; i < 5; ++i) {
        TB3DNode bone;
        bone.name = "b" + std::to_string(i + 1);
        bone.bone = std::vector<std::pair<int, float>>{{0, weights[i]}};
        if (i < 2) bone.bone->push_back({1, 1.0f});
        if (i == 3) bone.bone->push_back({2, 0.9f});
        if (i == 4) bone.bone->push_back({3, 0.7f});
        parent->children.push_back(bone);
        parent = &parent->children.back();
    }
    return m;
}

// root { a { a1, a2 (quad) }, b (quad) { b1 { b1x (quad) } } }
inline TB3DModel Tree() {
    TB3DModel m;
    TB3DNode root;
    root.name = "root";
    TB3DNode a;
    a.name = "a";
    TB3DNode a1;
    a1.name = "a1";
    a.children = {a1, QuadNode("a2", 1, 0, 0)};
    TB3DNode b = QuadNode("b", 0, 2, 0);
    TB3DNode b1;
    b1.name = "b1";
    b1.children = {QuadNode("b1x", 0, 0, 1)};
    b.children = {b1};
    root.children = {a, b};
    m.nodes = {root};
    return m;
}

// A quad root at x 10 with two quad children, the first painted by brush 0.
inline TB3DModel Collapse() {
    TB3DModel m;
    TB3DNode root = QuadNode("root", 10, 0, 0);
    root.children = {QuadNode("left", -2, 0, 0, 0), QuadNode("right", 2, 0, 5)};
    m.brushes = {NamedBrush("b")};
    m.brushes[0].green = 0.5f;
    m.nodes = {root};
    return m;
}

// The arm whose upper bone has one position key only, at frame 10.
inline TB3DModel ArmSingleKey() {
    TB3DModel m = Arm();
    TB3DNode& upper = m.nodes[0].children[0].children[0];
    upper.keys.clear();
    TB3DKeys k;
    k.flags = 1;
    k.keys = {PosKey(10, 0, 3, 0)};
    upper.keys.push_back(k);
    return m;
}

// Every well-formed model the tests write, by name (the cross-check reads them all).
inline std::vector<std::pair<std::string, TB3DModel>> AllModels() {
    return {{"quad", OneQuad()},
            {"arm", Arm()},
            {"arm8", Arm(8)},
            {"two_brushes", TwoTris(1)},
            {"one_brush", TwoTris(0)},
            {"five_weights", FiveWeights()},
            {"tree", Tree()},
            {"collapse", Collapse()},
            {"single_key", ArmSingleKey()}};
}

}  // namespace fixture
