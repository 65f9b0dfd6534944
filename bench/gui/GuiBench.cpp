// Parsing a GUI definition, and one frame (update + draw) of a GUI of 30 widgets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gui/FatalError.h"
#include "gui/Gui.h"
#include "gui/Mouse.h"
#include "gui/SkinFont.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Pixmap.h"

namespace {

// This system font path is written into the definition's FONT entry. Parsing depends on it being
// present.
const std::string kFont = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

std::string folder() {
    // The folder and image are made once per process. The 160x32 strip has four 40-pixel opaque
    // grey bands, from 0x303030 (x/40 = 0) up to 0xC0C0C0 (x/40 = 3).
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "merrow-gui-bench";
        std::filesystem::create_directories(d);
        TPixmap pm(160, 32);
        for (int x = 0; x < 160; ++x)
            for (int y = 0; y < 32; ++y)
                pm.WritePixel(x, y, 0xFF000000u | (x / 40 + 1) * 0x303030u);
        SavePixmapPNG(pm, (d / "strip.png").string());
        return d.string();
    }();
    return dir;
}

// Thirty widgets of every kind, the way a screen's definition looks.
std::string definition() {
    const std::string strip = folder() + "/strip.png";
    // One font, then six widgets in each of five columns. That makes the thirty widgets.
    std::string gui = "FONT bench { URL = \"" + kFont + "\" SIZE = 16 }\n";
    for (int i = 0; i < 5; ++i) {
        // pos opens the quoted position with the column's x, which is 60, 200, 340, 480 or 620.
        // Each widget then appends its row's y and the closing quote.
        const std::string pos = "\"" + std::to_string(60 + i * 140) + " ";
        gui += "BUTTON simple" + std::to_string(i) + " { TYP = SIMPLE_BUTTON GFX = \"" + strip +
               "\" POSITION = " + pos + "60\" }\n";
        gui += "BUTTON four" + std::to_string(i) + " { TYP = FSTEP_BUTTON GFX = \"" + strip +
               "\" POSITION = " + pos + "140\" }\n";
        gui += "BUTTON anim" + std::to_string(i) + " { TYP = ANIM_BUTTON GFX = \"" + strip +
               "\" POSITION = " + pos + "220\" SCHEMAT = \"[NORMAL (80)] 1 2 [OVER] 3 [ACTIVE] 4\" }\n";
        gui += "BUTTON text" + std::to_string(i) + " { TYP = TEXT_BUTTON FONT = bench TXT = \"Przycisk " +
               std::to_string(i) + "\" POSITION = " + pos +
               "300\" RGB = \"255 255 0\" OUTLINE = \"0 0 0\" }\n";
        gui += "BUTTON wave" + std::to_string(i) + " { TYP = TEXT_SPEC_BUTTON1 FONT = bench TXT = \"Fala " +
               std::to_string(i) + "\" POSITION = " + pos + "380\" }\n";
        gui += "TEXT label" + std::to_string(i) + " { FONT = bench POSITION = " + pos +
               "440 120\" ALIGN = JUSTIFY TXT = \"Pies lubi spacery po parku i nad jeziorem\" }\n";
    }
    return gui;
}

void BM_ParseGui(benchmark::State& state) {
    const std::string text = definition();
    for (auto _ : state) {
        TGui gui;
        gui.loadFromText(text);
        benchmark::DoNotOptimize(gui._listaObiektow.data());
        // Fonts are cleared after each parse, so every iteration starts from the same font state.
        TSkinFont::clearAll();
    }
}
BENCHMARK(BM_ParseGui)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDraw30Widgets(benchmark::State& state) {
    SetHeadless(true);
    if (!Graphics(800, 600, 0)) {
        state.SkipWithError("no headless graphics");
        return;
    }
    TGui gui;
    gui.loadFromText(definition());
    int frame = 0;
    for (auto _ : state) {
        // The pointer sweeps across the widgets.
        mouse.x = 60 + (frame * 7) % 700;
        mouse.y = 60 + (frame * 3) % 400;
        ++frame;
        Cls();
        gui.update();
        gui.draw();
    }
    // The item count is widgets handled per frame.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(gui._listaObiektow.size()));
    TSkinFont::clearAll();
}
BENCHMARK(BM_UpdateAndDraw30Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
