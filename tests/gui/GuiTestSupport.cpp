/*
 * Helpers for the GUI tests: a scratch folder per process, solid-colour PNG strips, and the
 * GuiTest fixture. The fixture resets the global input, font, clock and error-handling state
 * around each test.
 */
#include "GuiTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "gui/SkinFont.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Pixmap.h"

std::string testDir() {
    static const std::string dir = [] {
        // One folder per process: CTest runs the cases side by side.
        std::string d = std::string(MERROW_TEST_TMP) + "/gui/" + std::to_string(::getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string writeFile(const std::string& name, const std::string& contents) {
    const std::string path = testDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

unsigned cellColour(int i) {
    static const unsigned colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                       0xFF00FF, 0x00FFFF, 0x808080, 0xFF8000};
    // The index wraps every eight, so cell 9 gets the colour of cell 1.
    return colours[i % 8];
}

std::string writeStrip(const std::string& name, int w, int h, int cells, bool vertical) {
    // Cells run along x unless vertical is set. For example, 4 cells of 40 x 20 make a 160 x 20
    // image, with cell 2 at x 80..119.
    TPixmap pm(vertical ? w : w * cells, vertical ? h * cells : h);
    for (int c = 0; c < cells; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pm.WritePixel(vertical ? x : c * w + x, vertical ? c * h + y : y,
                              0xFF000000u | cellColour(c));
    const std::string path = testDir() + "/" + name;
    EXPECT_TRUE(SavePixmapPNG(pm, path));
    return path;
}

std::string testFontPath() {
    return "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
}

void GuiTest::SetUp() {
    // From here on fatalError throws TFatalError, which fatalOf catches. TearDown puts the saved
    // handler back.
    previousHandler = setFatalErrorHandler(throwFatalError);
    SetFixedStep(true);
    FlushKeys();
    FlushMouse();
    TSkinFont::clearAll();
    SetImageFont(nullptr);
    // mouse and delta are globals that pointer() and some tests change, so each test starts from
    // the same values.
    mouse = TMouse();
    delta = 1.0f;
}

void GuiTest::TearDown() {
    setFatalErrorHandler(previousHandler);
    FlushKeys();
    FlushMouse();
    TSkinFont::clearAll();
    SetImageFont(nullptr);
}

GuiRef GuiTest::parse(const std::string& text) {
    auto gui = std::make_shared<TGui>();
    gui->loadFromText(text);
    return gui;
}

void GuiTest::pointer(int x, int y, bool pressed, bool held) {
    mouse.x = x;
    mouse.y = y;
    mouse.leftPressed = pressed ? 1 : 0;
    mouse.leftHolded = held ? 1 : 0;
}

void GuiTest::frames(int n) {
    for (int i = 0; i < n; ++i)
        AdvanceFrame();
}
