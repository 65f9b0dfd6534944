// One frame of the dog: diseases, needs, moods, the task step and the model
// written to its skinned mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "dog/dog.h"
#include "engine3d/B3DWriter.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "gui/Delta.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Game.h"

namespace {

// A skinned strip of 2000 vertices over a chain of 20 bones, animated over 200 frames.
std::string writeModel() {
    // The model goes to a fixed path under /tmp, so each run of BM_DogUpdate overwrites it, and
    // the benchmark deletes it when it finishes.
    TB3DModel model;
    TB3DNode root;
    root.name = "root";
    TB3DMesh mesh;
    const int rows = 1000;
    // There are 1000 rows of two vertices each, at x 0 or 1, with y rising by 0.1 per row. The
    // vertex for row i and side s has index 2*i+s, which the triangles and bone weights below rely
    // on.
    for (int i = 0; i < rows; i++)
        for (int s = 0; s < 2; s++) {
            TB3DVertex v;
            v.x = static_cast<float>(s);
            v.y = static_cast<float>(i) * 0.1f;
            mesh.vertices.push_back(v);
        }
    TB3DTris tris;
    // Rows i and i+1 share indices 2i to 2i+3 and form one quad of two triangles, so the 999 row
    // pairs give 1998 triangles.
    for (int i = 0; i + 1 < rows; i++) {
        tris.triangles.push_back({2 * i, 2 * i + 1, 2 * i + 2});
        tris.triangles.push_back({2 * i + 1, 2 * i + 3, 2 * i + 2});
    }
    mesh.tris.push_back(tris);
    root.mesh = mesh;
    TB3DNode* parent = &root;
    // perBone = 1000*2/20 = 100. Bone b owns vertices b*100 to b*100+99 at full weight, so every
    // vertex belongs to exactly one bone.
    const int bones = 20, perBone = rows * 2 / bones;
    for (int b = 0; b < bones; b++) {
        TB3DNode bone;
        bone.name = "b" + std::to_string(b);
        // 100 vertices make 50 rows of 0.1 each, so each bone after the first sits 50*0.1 = 5
        // units up the strip from its parent.
        bone.position[1] = b == 0 ? 0 : perBone * 0.05f;
        std::vector<std::pair<int, float>> w;
        for (int v = b * perBone; v < (b + 1) * perBone; v++)
            w.push_back({v, 1.0f});
        bone.bone = w;
        TB3DKeys keys;
        keys.flags = 4;
        // A key every 20 frames, from 0 to 200, gives 11 keys per bone.
        for (int f = 0; f <= 200; f += 20) {
            TB3DKey k;
            k.frame = f;
            // The phase offset b puts each bone's swing out of step with its neighbours. The
            // cosine and sine of half the angle hold a rotation of at most 0.1 radians.
            const float a = 0.1f * std::sin(f * 0.05f + b);
            k.rotation[0] = std::cos(a / 2);
            k.rotation[3] = std::sin(a / 2);
            keys.keys.push_back(k);
        }
        bone.keys.push_back(keys);
        parent->children.push_back(bone);
        // The pointer moves to the child just pushed, so the next bone nests under it and the
        // bones form a chain. Later pushes go into the child's own vector, so the pointer stays
        // valid.
        parent = &parent->children.back();
    }
    root.anim = TB3DAnim{0, 200, 60};
    model.nodes.push_back(root);
    const std::string path = "/tmp/merrow_bench_dog.b3d";
    TB3DWriter::Save(model, path);
    return path;
}

void BM_DogUpdate(benchmark::State& state) {
    SetHeadless(true);
    SeedRnd(1);
    delta = 1;
    const std::string path = writeModel();
    for (int i = 0; i <= 360; i++)
        angleSpeedFactor[i] = i == 0 ? 1.0f : (i <= 150 ? (150 - i) * 0.01f : 0);
    auto dm = std::make_shared<TDogMesh>();
    dm->mesh = LoadAnimMesh(path);
    dm->mesh->HideEntity();
    // Each named animation spans the whole 0–200 range of the one animated strip at speed 1.
    for (const char* a : {"startChodzenia", "chod", "bieg", "eat", "ruchNudy1", "ruchGlowa2", "ogon",
                          "lebWDol", "ruchglowa", "mrugniecie", "oddychanie", "weszenie"}) {
        auto anim = std::make_shared<TDogAnimation>();
        anim->id = a;
        anim->startTime = 0;
        anim->endTime = 200;
        anim->speed = 1;
        dm->animations.push_back(anim);
    }
    // These state entries go into the global stateDataList before the dog is made.
    for (const char* id : {"glod", "najedzony", "pragnienie", "napojony", "zmeczenie", "pelnyEnergii",
                           "smutek", "radosc", "brudny", "czysty", "niewyszczotkowana", "blyszczaca"}) {
        auto d = std::make_shared<TStateData>();
        d->id = id;
        stateDataList.push_back(d);
    }
    auto dog = std::make_shared<TDog>();
    dog->model = std::make_shared<TDogModel>();
    dog->model->_dogMesh = dm;
    // The dog draws a copy of the loaded mesh, and the original stays hidden.
    dog->model->normal_mesh = dm->mesh->CopyEntity(nullptr);
    dog->model->setNormalModel();
    dog->cecha = {50, 50, 50, 50, 50};
    game.dog = dog;
    dog->TASK_Move(300, -300, 0);
    for (auto _ : state) {
        dog->update();
        // When the move ends and no task is queued, a new move to the other side begins. This
        // keeps the dog walking, so every measured frame includes a task step.
        if (!dog->task && dog->tasks.empty()) dog->TASK_Move(dog->model->x > 0 ? -300 : 300, -300, 0);
        gameTime.addUnit();
        benchmark::DoNotOptimize(dog->potrzeba[0]);
    }
    // The global dog is released before the model file is deleted.
    game.dog = nullptr;
    std::remove(path.c_str());
}
BENCHMARK(BM_DogUpdate);

}  // namespace
