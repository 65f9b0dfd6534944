// One frame of the main menu (GUI update, paw prints, drawing the picture, the
// board and the spinning logo) and one frame of the credits over it (the menu
// plus thirty-four paragraphs of text), headless, presented with Flip.
#include <benchmark/benchmark.h>

#include "app/Autorzy.h"
#include "app/MainMenu.h"
#include "gui/Delta.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

namespace {
// Loads the menu and the credits from the built game folder once.
bool menuLoaded() {
    static const bool ok = [] {
        SetHeadless(true);
        if (!ChangeDir(MERROW_GAME_DIR) || !Graphics(800, 600, 0, 60)) return false;
        SeedRnd(1);
        mainMenu.setup();
        autorzy.setup();
        mainMenu.prepare();
        delta = 1;
        return true;
    }();
    return ok;
}

void BM_MainMenuFrame(benchmark::State& state) {
    if (!menuLoaded()) {
        state.SkipWithError("no headless graphics or no game folder");
        return;
    }
    for (auto _ : state) {
        Cls();
        mainMenu.update();
        mainMenu.draw();
        Flip(0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CreditsFrame(benchmark::State& state) {
    if (!menuLoaded()) {
        state.SkipWithError("no headless graphics or no game folder");
        return;
    }
    autorzy.alpha = autorzy.dAlpha = 1;
    for (auto _ : state) {
        Cls();
        autorzy.update();
        autorzy.draw();
        Flip(0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace
