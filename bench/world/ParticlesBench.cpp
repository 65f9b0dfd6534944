// One frame of a big effect: 600 particles updated and drawn, as after a
// beautician's treatment.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "gui/Delta.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "world/Particles.h"

namespace {

// Clears the list, then adds 600 particles within ±150 of (615, 400). Their type index cycles
// through 0–8 with k%9, and each gets blend 1.
void fill600() {
    clearParticles();
    for (int k = 0; k < 600; ++k) {
        const float x = 615 + static_cast<float>(Rnd(-150, 150));
        const float y = 400 + static_cast<float>(Rnd(-150, 150));
        auto p = createParticle(k % 9, x, y, 5000, static_cast<float>(Rnd(-0.5, 0.5)),
                                static_cast<float>(Rnd(-0.5, 0.5)), 1, 0, 1, 1, 0.0001f, 0.02f,
                                newRGB(Rand(200, 255), 0, Rand(200, 255)));
        p->blend = 1;
    }
}

void BM_Particles600UpdateAndDraw(benchmark::State& state) {
    SetHeadless(true);
    // An already open graphics mode is reused.
    if (!GraphicsOpen() && !Graphics(800, 600, 0)) {
        state.SkipWithError("no graphics mode");
        return;
    }
    SetFixedStep(true);
    SeedRnd(3);
    delta = 1;
    // The particle pictures of the built content, when there is one.
    std::error_code ec;
    // The error_code overload means a missing game folder doesn't throw. The images are then
    // looked for in the current folder.
    std::filesystem::current_path(MERROW_GAME_DIR, ec);
    loadParticleImages();
    fill600();
    for (auto _ : state) {
        updateParticles();
        drawParticles();
        // Once particles expire, the list is refilled with timing paused, so each measured frame
        // handles 600 again.
        if (particles.size() < 600) {
            state.PauseTiming();
            fill600();
            state.ResumeTiming();
        }
    }
    clearParticles();
}
BENCHMARK(BM_Particles600UpdateAndDraw);

// Runs without opening graphics or loading images, and times the update alone. It uses the same
// seed, so it starts from the same particles as the drawing benchmark.
void BM_Particles600Update(benchmark::State& state) {
    SetFixedStep(true);
    SeedRnd(3);
    delta = 1;
    fill600();
    for (auto _ : state) {
        updateParticles();
        if (particles.size() < 600) {
            state.PauseTiming();
            fill600();
            state.ResumeTiming();
        }
    }
    clearParticles();
}
BENCHMARK(BM_Particles600Update);

}  // namespace
