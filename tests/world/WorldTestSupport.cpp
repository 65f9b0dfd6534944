/*
 * Gives the world tests a fresh scratch folder and program hooks, headless graphics and one step
 * per frame for each case, plus helpers that write text and PNG files there and look for exact log
 * lines.
 */
#include "WorldTestSupport.h"
#include "app/Hooks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/Delta.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "support/TempFiles.h"

void WorldTest::SetUp() {
    installProgramHooks();
    SetHeadless(true);
    // Tests that change delta rely on this reset to start from one step per frame.
    delta = 1;
    dir = scratchDir("world_");
}

std::string WorldTest::write(const std::string& name, const std::string& text) const {
    const std::string path = dir + "/" + name;
    writeFile(path, text);
    return path;
}

std::string WorldTest::png(const std::string& name, int w, int h) const {
    TPixmap pm(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pm.WritePixel(x, y, 0xFF808080u);
    const std::string path = dir + "/" + name;
    // A failed save marks the test as failed, but the path is still returned.
    EXPECT_TRUE(SavePixmapPNG(pm, path));
    return path;
}

bool hasLine(const std::string& log, const std::string& line) {
    std::istringstream in(log);
    std::string l;
    while (std::getline(in, l))
        if (l == line) return true;
    return false;
}
