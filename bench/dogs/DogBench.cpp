// Making the dogs and loading them. Generating: one body type's skinned mesh, its animation
// track for both model files, and a coat painted on it. Loading: every breed of
// data/rasy.dat through a cache of model files by path (as the breed catalogue loads them),
// their coats, and a copy of both meshes per breed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "CoatTexture.h"
#include "DogModel.h"
#include "datafiles/CfgFile.h"
#include "engine3d/Entity.h"
#include "platform/Graphics.h"

namespace fs = std::filesystem;
using namespace content::dog;

namespace {

const fs::path kDogs = fs::path(MERROW_SOURCE_DIR) / "content/dogs";

// A body built from scratch (not from the generator's per-run cache).
std::unique_ptr<DogBody> buildBody(const std::string& name) {
    auto body = std::make_unique<DogBody>();
    body->params = readBodyParams(kDogs / "ciala" / (name + ".txt"));
    body->skeleton = makeSkeleton(body->params);
    body->shapes = makePrimitives(body->params, body->skeleton);
    body->mesh = buildBodyMesh(body->params, body->skeleton, body->shapes);
    body->rig = std::make_unique<Rig>(body->params, body->skeleton, &body->mesh);
    return body;
}

void BM_BuildBodyMesh(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(buildBody("sredni"));
}
BENCHMARK(BM_BuildBodyMesh)->Unit(benchmark::kMillisecond);

void BM_AnimateAndWriteBothModels(benchmark::State& state) {
    const auto body = buildBody("sredni");
    const AnimationLayout layout = layoutAnimations(readAnimationList(kDogs / "animacje.txt"));
    for (auto _ : state) {
        const AnimationSet set = animateBody(*body->rig, layout);
        benchmark::DoNotOptimize(dogModelFile(*body, set, false));
        benchmark::DoNotOptimize(dogModelFile(*body, set, true));
    }
}
BENCHMARK(BM_AnimateAndWriteBothModels)->Unit(benchmark::kMillisecond);

void BM_PaintCoat(benchmark::State& state) {
    const auto body = buildBody("sredni");
    const CoatParams coat = readCoatParams(kDogs / "masci/beagle.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(paintCoat(*body, coat, 7));
}
BENCHMARK(BM_PaintCoat)->Unit(benchmark::kMillisecond);

// Every breed: model files loaded once per path, coats loaded, a copy of both meshes each.
void BM_LoadAllBreeds(benchmark::State& state) {
    fs::current_path(MERROW_GAME_DIR);
    SetHeadless(true);
    if (!TGlobal::gl_ready && !TGlobal::Graphics3D(800, 600, 0, 2, 60)) {
        state.SkipWithError("no graphics mode");
        return;
    }
    auto rasy = loadCfgFile("data/rasy.dat");
    const int n = static_cast<int>(rasy->getFloat("rasy::ilosc"));
    if (n == 0) {
        state.SkipWithError("data/rasy.dat is missing; build the content first");
        return;
    }
    for (auto _ : state) {
        std::map<std::string, std::pair<TMesh*, TMesh*>> meshes;
        std::vector<TEntity*> copies;
        for (int i = 1; i <= n; ++i) {
            const std::string p = "rasy::rasa" + std::to_string(i) + "::";
            const std::string path = rasy->getString(p + "mesh");
            auto it = meshes.find(path);
            if (it == meshes.end()) {
                const std::string tricks = path.substr(0, path.size() - 4) + "_sztuczki.b3d";
                it = meshes.emplace(path, std::make_pair(LoadAnimMesh(path), LoadAnimMesh(tricks))).first;
                HideEntity(it->second.first);
                HideEntity(it->second.second);
            }
            const TextureRef coat = LoadTexture(rasy->getString(p + "tex1"), 1);
            for (TMesh* m : {it->second.first, it->second.second}) {
                TEntity* copy = CopyEntity(m);
                copy->EntityTexture(coat);
                copies.push_back(copy);
            }
        }
        state.PauseTiming();
        TGlobal::ClearWorld(1, 1, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllBreeds)->Unit(benchmark::kMillisecond);

}  // namespace
