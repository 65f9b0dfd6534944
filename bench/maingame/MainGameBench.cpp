// One full frame of the main screen in the garden: the location, the 3D dog,
// its mood icons, the bottom panel and 600 particles, headless, with Flip.
// Built twice: as bench_maingame_frame with the software driver drawing, and as
// bench_maingame_submit with Mesa's no-op driver under the same OpenGL front
// end, so the main thread's figures there are the game's own work (update and
// draw submission) with no pixel filled.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Hooks.h"
#include "app/MainGame.h"
#include "app/Startup.h"
#include "dog/Choroba.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "dog/State.h"
#include "engine3d/Global.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "world/Element.h"
#include "world/Lokacja.h"
#include "world/Particles.h"
#include "world/StuffItem.h"
#include "world/WorldDogHooks.h"
#include "world/Wyposarzenie.h"

namespace {
bool gameLoaded() {
    static const bool ok = [] {
        SetHeadless(true);
#ifdef MERROW_BENCH_NO_RASTER
        setenv("GALLIUM_NOOP", "1", 1);
#endif
        if (!ChangeDir(MERROW_GAME_DIR) || !Graphics3D(800, 600, 0, 2, 60)) return false;
        SeedRnd(1);
        // The engine's lists go before the game's objects at static teardown, as
        // in the game itself, the program ends without it.
        std::atexit([] {
            std::fflush(nullptr);
            std::_Exit(0);
        });
        const auto user = std::filesystem::temp_directory_path() / "merrow-bench-maingame";
        std::filesystem::create_directories(user / "saves");
        std::filesystem::create_directories(user / "data");
        userFolder = user.string();
        loadFonts();
        dogManager.setup();
        gameTime.setup();
        mainGame.setup();
        MyWindow::setup();
        loadElements();
        loadEquipment();
        loadStates();
        loadItems();
        loadLocations();
        loadParticleImages();
        loadChoroby();
        installProgramHooks();
        newGameWithDog(dogManager.dogs.front()->id, "Bench");
        mainGame.startNewGame();
        mainGame.setup3D();
        mainGame.where = "";
        mainGame.fade = mainGame.dFade = 0;
        delta = 1;
        // A dirty, unbrushed coat brings up mood icons without making the dog
        // unhappy enough to run away during the measurement.
        game.dog->potrzeba[5] = 30;
        game.dog->potrzeba[6] = 30;
        for (int i = 0; i < 30; ++i)
            mainGame.update();
        for (int i = 0; i < 600; ++i)
            createParticle(i % 9, static_cast<float>(Rand(0, 800)), static_cast<float>(Rand(0, 600)),
                           100000000, static_cast<float>(Rnd(-1, 1)), static_cast<float>(Rnd(-1, 1)), 1, 1, 1,
                           1, 0.02f, 0.02f);
        // Textures are made the first time they are drawn: one frame first, so
        // the measurement is of frames a player sees after the first.
        Cls();
        mainGame.draw();
        Flip(0);
        return static_cast<bool>(game.dog);
    }();
    return ok;
}

void BM_MainGameFrame(benchmark::State& state) {
    if (!gameLoaded()) {
        state.SkipWithError("no headless graphics or no game folder");
        return;
    }
    // The main thread's processor time per part of the frame: the game's own
    // update, the draw (the game's submission with the driver's work on this
    // thread: state, vertices, texture set-up) and the flip. The software
    // rasteriser's own threads fill pixels: raster_ms is the processor time of
    // the program's other threads (nearly all of it theirs), summed over them,
    // so it can exceed the wall time.
    auto cpuMs = [](clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto threadMs = [&] { return cpuMs(CLOCK_THREAD_CPUTIME_ID); };
    const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), thread0 = threadMs();
    double update = 0, draw = 0, flip = 0;
    for (auto _ : state) {
        const double t0 = threadMs();
        Cls();
        mainGame.update();
        const double t1 = threadMs();
        mainGame.draw();
        const double t2 = threadMs();
        Flip(0);
        const double t3 = threadMs();
        update += t1 - t0;
        draw += t2 - t1;
        flip += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = update / n;
    state.counters["draw_ms"] = draw / n;
    state.counters["flip_ms"] = flip / n;
    state.counters["raster_ms"] = ((cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0) - (threadMs() - thread0)) / n;
    state.counters["particles"] = static_cast<double>(particles.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainGameFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
