// One save of a long-played game: 30 calendar days, 100 items, 50 photos.
#include <benchmark/benchmark.h>

#include "app/Startup.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "platform/Files.h"
#include "progress/Game.h"
#include "world/StuffItem.h"

static void BM_SaveLongGame(benchmark::State& state) {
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.save());
    }
    game = TGame();
}
BENCHMARK(BM_SaveLongGame)->Unit(benchmark::kMicrosecond);
