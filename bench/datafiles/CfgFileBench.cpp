// Definition-file parsing throughput and value lookup on a generated file the
// size of the game's larger data files and saves.
#include <benchmark/benchmark.h>

#include "datafiles/CfgFile.h"
#include "datafiles/CfgWriter.h"
#include "platform/Text.h"

namespace {

// groups groups of a dozen entries each, with a nested group every fourth.
std::string generatedFile(int groups) {
    TCfgWriter w;
    w.openGroup("lokacje");
    w.entry("ilosc", groups);
    for (int g = 1; g <= groups; ++g) {
        w.openGroup("lokacja" + IntToText(g));
        w.entry("id", "LOKACJA_" + IntToText(g));
        w.entry("name", g * 3);
        w.entry("opis", g * 3 + 1);
        w.entry("tlo", "gfx/lokacje/tlo" + IntToText(g) + ".jpg");
        w.entry("pozycja", std::vector<float>{1.5f * g, -2.25f, 100.0f / g});
        w.entry("kolor", std::vector<int>{255, g % 256, 0});
        w.entry("dzwieki", std::vector<std::string>{"sfx/a.ogg", "sfx/b, c.ogg"});
        for (int k = 0; k < 5; ++k)
            w.entry("param" + IntToText(k), 0.1f * k);
        if (g % 4 == 0) {
            w.openGroup("kamera");
            w.entry("fov", 60.0f);
            w.entry("cel", std::vector<float>{0.0f, 1.0f, 2.0f});
            w.closeGroup();
        }
        w.closeGroup();
    }
    w.closeGroup();
    return w.str();
}

void BM_ParseDefinitionFile(benchmark::State& state) {
    const std::string text = generatedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TCfgFile file;
        file.LoadFromText(text, "data/lokacje.dat");
        benchmark::DoNotOptimize(file._grupa);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseDefinitionFile)->Arg(50)->Arg(300);

// A lookup deep in the file: the last group, a middle entry, letter case differing.
void BM_GetString(benchmark::State& state) {
    TCfgFile file;
    file.LoadFromText(generatedFile(300), "data/lokacje.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.getString("LOKACJE::Lokacja300::Tlo", 0));
}
BENCHMARK(BM_GetString);

void BM_GetFloat(benchmark::State& state) {
    TCfgFile file;
    file.LoadFromText(generatedFile(300), "data/lokacje.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.getFloat("lokacje::lokacja150::pozycja", 2));
}
BENCHMARK(BM_GetFloat);

}  // namespace
