// The 3D engine's costs: reading B3D files (side by side with assimp reading
// the same files), skinning, picking and submitting a frame.
#include <benchmark/benchmark.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine3d/B3DWriter.h"
#include "engine3d/Entity.h"
#include "platform/Graphics.h"

namespace {

// A dog-sized skinned model: a tube of rings x segments vertices along a chain
// of bones (every vertex weighted to its two nearest bones), with key frames
// for every bone on every frame.
TB3DModel Creature(int rings, int segments, int bones, int frames) {
    TB3DModel m;
    TB3DNode root;
    root.name = "body";
    TB3DMesh mesh;
    const float length = 10;
    for (int r = 0; r < rings; ++r) {
        // z runs from 0 to length across the rings. This needs rings of at least 2, because it
        // divides by rings-1.
        const float z = length * r / (rings - 1);
        for (int s = 0; s < segments; ++s) {
            // The segments are evenly spaced angles around a full turn of a unit circle. Each
            // vertex's normal points straight out from the axis.
            const float a = 6.2831853f * s / segments;
            TB3DVertex v;
            v.x = std::cos(a), v.y = std::sin(a), v.z = z;
            v.nx = std::cos(a), v.ny = std::sin(a);
            v.u0 = static_cast<float>(s) / segments, v.v0 = z / length;
            mesh.vertices.push_back(v);
        }
    }
    TB3DTris tris;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo wraps the last segment back to the first, which closes the tube. c and d
            // are the same two positions on the next ring.
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            const int c = a + segments, d = b + segments;
            tris.triangles.push_back({a, c, d});
            tris.triangles.push_back({a, d, b});
        }
    mesh.tris.push_back(tris);
    root.mesh = mesh;
    root.anim = TB3DAnim{0, frames, 30};
    TB3DNode* parent = &root;
    // With 25 bones, step = 10/24 ≈ 0.417. Each child is offset by step, so bone b sits at z =
    // b*step.
    const float step = length / (bones - 1);
    for (int b = 0; b < bones; ++b) {
        TB3DNode bone;
        bone.name = "bone" + std::to_string(b);
        bone.position[2] = b == 0 ? 0 : step;
        std::vector<std::pair<int, float>> weights;
        for (int r = 0; r < rings; ++r) {
            const float z = length * r / (rings - 1);
            // t is the ring's distance from bone b, in steps. The weight is a tent, 1-|t|. For
            // example, z = 0.5 gives z/step = 1.2, so bone 1 gets 0.8 and bone 2 gets 0.2. The two
            // weights on each ring therefore add up to 1.
            const float t = z / step - b;
            const float w = std::fabs(t) < 1 ? 1 - std::fabs(t) : 0;
            if (w <= 0) continue;
            for (int s = 0; s < segments; ++s)
                weights.push_back({r * segments + s, w});
        }
        bone.bone = weights;
        TB3DKeys keys;
        keys.flags = 1 | 4;
        for (int f = 0; f <= frames; ++f) {
            TB3DKey k;
            k.frame = f;
            // The position key repeats the bone's rest offset, so only the rotation changes over
            // time.
            k.position[2] = bone.position[2];
            // a is half of an angle of at most 0.2 radians. Its cosine and sine fill the rotation
            // in half-angle form.
            const float a = 0.2f * std::sin(f * 0.1f + b) / 2;
            k.rotation[0] = std::cos(a), k.rotation[2] = std::sin(a);
            keys.keys.push_back(k);
        }
        bone.keys.push_back(keys);
        parent->children.push_back(bone);
        parent = &parent->children.back();
    }
    m.nodes.push_back(root);
    return m;
}

// The file is written once per process to the temp folder and shared by both readers and the frame
// benchmark. It has 100*50 = 5000 vertices, 25 bones and 301 keys per bone.
std::string CreatureFile() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "merrow_bench_creature.b3d";
        TB3DWriter::Save(Creature(100, 50, 25, 300), p.string());
        return p.string();
    }();
    return path;
}

void BM_ReadB3D_Ours(benchmark::State& state) {
    const std::string path = CreatureFile();
    for (auto _ : state) {
        TMesh* m = LoadAnimMesh(path);
        benchmark::DoNotOptimize(m);
        // Each mesh is freed inside the loop, so loaded copies don't pile up across iterations.
        m->FreeEntity();
    }
}
BENCHMARK(BM_ReadB3D_Ours)->Unit(benchmark::kMillisecond);

void BM_ReadB3D_Assimp(benchmark::State& state) {
    const std::string path = CreatureFile();
    for (auto _ : state) {
        // A new importer is made every iteration with flags 0, so no post-processing runs. The
        // scene belongs to the importer and goes with it.
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, 0);
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_ReadB3D_Assimp)->Unit(benchmark::kMillisecond);

// SetAnimTime (posing and VertexDeform) of a 10 000-vertex mesh.
void BM_Skinning10k(benchmark::State& state) {
    // 200 rings of 50 segments give the 10 000 vertices.
    const auto p = std::filesystem::temp_directory_path() / "merrow_bench_skin.b3d";
    TB3DWriter::Save(Creature(200, 50, 25, 100), p.string());
    TMesh* m = LoadAnimMesh(p.string());
    float t = 0;
    for (auto _ : state) {
        SetAnimTime(m, t);
        // The step is not a whole number, so most poses fall between key frames.
        t += 0.37f;
        benchmark::DoNotOptimize(m->anim_surf_list[0]->vert_coords.data());
    }
    // The item count is vertices deformed per iteration.
    state.SetItemsProcessed(state.iterations() * m->CountVertices());
    m->FreeEntity();
}
BENCHMARK(BM_Skinning10k)->Unit(benchmark::kMicrosecond);

// CameraPick through the centre and across a 5 000-triangle mesh.
void BM_CameraPick5k(benchmark::State& state) {
    // The screen size is set directly, so the camera can project without opening a graphics mode.
    TGlobal::width = 800, TGlobal::height = 600;
    TCamera* cam = CreateCamera();
    PositionEntity(cam, 0, 0, -4);
    cam->PrepareMatrices();
    TMesh* ball = CreateSphere(36);  // 72 x 70 = 5040 triangles
    EntityPickMode(ball, 2);
    TColTree::TreeCheck(ball);
    int i = 0;
    for (auto _ : state) {
        // x sweeps 300–499 and y sweeps 200–399 with strides of 37 and 53. For example, i=3 gives
        // (411, 359). The range includes the screen centre (400, 300).
        const float x = 300 + (i * 37) % 200, y = 200 + (i * 53) % 200;
        benchmark::DoNotOptimize(CameraPick(cam, x, y));
        ++i;
    }
    state.counters["triangles"] = ball->CountTriangles();
    TGlobal::ClearWorld(1, 1, 1);
}
BENCHMARK(BM_CameraPick5k)->Unit(benchmark::kMicrosecond);

// One frame of the game's scene: a skinned dog-sized model, its shadow, two
// toys, the game's camera and lights; posed, rendered and read back.
void BM_FrameDogScene(benchmark::State& state) {
    SetHeadless(true);
    // An already open 3D mode is reused.
    if (!TGlobal::gl_ready && !TGlobal::Graphics3D(800, 600, 0, 2, 60)) {
        state.SkipWithError("no graphics");
        return;
    }
    BeginPlain2D();
    TMesh* dog = LoadAnimMesh(CreatureFile());
    ScaleEntity(dog, 30, 30, 30);
    RotateEntity(dog, 0, 90, 0);
    TMesh* shadow = CreateCylinder(24);
    ScaleEntity(shadow, 120, 1, 60);
    EntityColor(shadow, 0, 0, 0);
    EntityAlpha(shadow, 0.4f);
    TMesh* ball = CreateSphere(16);
    PositionEntity(ball, 200, 20, 100);
    ScaleEntity(ball, 20, 20, 20);
    TMesh* bone = CreateCube();
    PositionEntity(bone, -200, 10, 50);
    ScaleEntity(bone, 40, 8, 8);
    TCamera* cam = CreateCamera();
    PositionEntity(cam, 0, 600, -1000);
    PointEntity(cam, dog);
    CameraRange(cam, 1, 8000);
    CameraClsMode(cam, 0, 1);
    AmbientLight(140, 140, 140);
    TLight* a = CreateLight(1);
    RotateEntity(a, 60, -90, 0);
    TLight* b = CreateLight(1);
    MoveEntity(b, 0, -300, 1000);
    RotateEntity(b, 0, 90, 0);
    float t = 0;
    for (auto _ : state) {
        SetAnimTime(dog, t);
        t += 0.5f;
        Cls();
        // The 3D pass runs outside the plain 2D mode. The frame then returns to 2D, so each
        // iteration starts in the same mode.
        EndPlain2D();
        RenderWorld();
        BeginPlain2D();
        // Reading back one pixel at the screen centre ends each iteration with a read of the
        // rendered frame.
        benchmark::DoNotOptimize(GrabPixmap(400, 300, 1, 1));
    }
    TGlobal::ClearWorld(1, 1, 1);
}
BENCHMARK(BM_FrameDogScene)->Unit(benchmark::kMillisecond);

}  // namespace
