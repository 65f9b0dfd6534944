// The cost of one empty frame of the modal loop (clear, timing, mouse, update,
// draw, pointer, present), headless.
#include <benchmark/benchmark.h>

#include <optional>

#include "frame/screen.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {
class TEmptyScreen : public TEkran {};

void BM_EmptyModalLoopFrame(benchmark::State& state) {
    SetHeadless(true);
    SetFixedStep(true);
    if (!Graphics(800, 600, 0, 60)) {
        state.SkipWithError("no headless graphics");
        return;
    }
    TEmptyScreen screen;
    for (auto _ : state) {
        const int r = modalLoop(screen, "TEmptyScreen", []() -> std::optional<int> { return 1; });
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyModalLoopFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
