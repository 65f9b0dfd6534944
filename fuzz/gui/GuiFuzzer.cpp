// Feeds arbitrary text to the GUI definition parser, then runs the loaded
// widgets through a few frames and lays out their texts. A fatal error in the
// definition is a normal outcome; anything else the sanitizers catch is a bug.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/Button.h"
#include "gui/FatalError.h"
#include "gui/Gui.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "gui/SkinFont.h"
#include "gui/TextWidget.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Pixmap.h"

namespace {

// A scratch folder with the files the seeds name: a six-cell strip and a text
// table. Relative paths in the inputs resolve there.
void prepareFolder() {
    const std::string dir = "/tmp/merrow-gui-fuzz";
    CreateDir(dir);
    if (!ChangeDir(dir)) return;
    if (FileType("strip.png") != 1) {
        TPixmap pm(60, 10);
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 10; ++y)
                pm.WritePixel(x, y, 0xFF000000u | (x / 10 + 1) * 0x202020u);
        SavePixmapPNG(pm, "strip.png");
    }
    if (FileType("t.txt") != 1) SaveBytesAtomically("t.txt", "jeden\ndwa\n\ntrzy");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setFatalErrorHandler(throwFatalError);
    SetFixedStep(true);
    prepareFolder();
    // The log (fatal messages) goes to standard output; keep the fuzzer's report readable.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        TGui gui;
        gui.loadFromText(text);
        // A few frames with the pointer over each widget in turn and a click.
        for (const auto& w : gui._listaObiektow) {
            mouse.x = w->dim.x1;
            mouse.y = w->dim.y2;
            mouse.leftPressed = 1;
            mouse.leftHolded = 1;
            for (int i = 0; i < 3; ++i) {
                gui.update();
                AdvanceFrame();
            }
            if (auto b = std::dynamic_pointer_cast<TButton>(w)) b->setState(1, 0);
        }
        InputChar('a');
        InputChar(KEY_BACKSPACE);
        gui.update();
        for (const auto& w : gui._listaObiektow) {
            if (auto t = std::dynamic_pointer_cast<TText>(w)) {
                SetImageFont(t->_font);
                int height = 0;
                layoutParagraph(
                    t->_txt, 0, 0, t->dim.w, t->_align, 10, [](const std::string& s) { return TextWidth(s); },
                    height);
                clipTextTail(t->_txt, t->dim.w, [](const std::string& s) { return TextWidth(s); });
            }
        }
        std::vector<THotspot> spots;
        gui.collectHotspots(spots);
    } catch (const TFatalError&) {
    }
    SetImageFont(nullptr);
    TSkinFont::clearAll();
    FlushKeys();
    return 0;
}
