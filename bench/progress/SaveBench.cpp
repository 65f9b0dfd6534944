// One save of a long-played game: 30 calendar days, 100 items, 50 photos.
// What the frame pays (the text made and queued) and what the save writer's
// thread then spends putting it on disk are measured apart.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Startup.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "platform/Files.h"
#include "progress/Game.h"
#include "world/StuffItem.h"

namespace {

void makeLongGame() {
    userFolder = "/tmp/merrow-bench-progress";
    CreateDir(userFolder + "/saves", true);
    dogFiles.clear();
    game = TGame();
    game.dog = std::make_shared<TDog>();
    game.dog->name = "Burek";
    game.dog->rase = std::make_shared<TDogRase>();
    game.dog->rase->id = "beagle";
    game.dog->model = std::make_shared<TDogModel>();
    for (int i = 0; i < 50; ++i) {
        auto f = std::make_shared<TFoto>();
        f->n = i + 1;
        game.wszystkieFoty.push_back(f);
    }
    for (int d = 0; d < 30; ++d) {
        auto day = std::make_shared<TDzienKalendarza>();
        day->nr = d + 1;
        day->txt = "Dzień pełen zabawy w ogrodzie, numer " + std::to_string(d + 1);
        for (int p = d; p < 50; p += 30)
            day->zdjecia.push_back(game.wszystkieFoty[static_cast<std::size_t>(p)]);
        game.dni.push_back(day);
    }
    for (int i = 0; i < 100; ++i) {
        auto item = std::make_shared<TZywnosc>();
        item->id = "KARMA" + std::to_string(i);
        game.stuff.push_back(newStuff(item, i % 7 + 1));
    }
    // The writer's thread is started and the folder made before timing.
    game.save();
    TGame::finishSaves();
}

}  // namespace

// The text of save.dat alone.
static void BM_SaveText(benchmark::State& state) {
    makeLongGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.saveText());
    game = TGame();
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);

// What the frame pays for one save: both texts made and queued, with the
// writer idle as it is between the game's saves.
static void BM_SaveOnTheFrame(benchmark::State& state) {
    makeLongGame();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game.save());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        TGame::finishSaves();
    }
    game = TGame();
}
BENCHMARK(BM_SaveOnTheFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

// The writer's thread for one save: dogs.dat and save.dat each written to a
// temporary file, flushed to disk and renamed (wall time, waited for here).
static void BM_SaveInTheBackground(benchmark::State& state) {
    makeLongGame();
    for (auto _ : state) {
        game.save();
        const auto start = std::chrono::steady_clock::now();
        TGame::finishSaves();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    game = TGame();
}
BENCHMARK(BM_SaveInTheBackground)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(100);
