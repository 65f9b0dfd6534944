#include "WorldTestSupport.h"
#include "app/Hooks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/Delta.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"

void WorldTest::SetUp() {
    installProgramHooks();
    SetHeadless(true);
    delta = 1;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold slashes.
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    dir = std::string(MERROW_TEST_TMP) + "/world/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

std::string WorldTest::write(const std::string& name, const std::string& text) const {
    const std::string path = dir + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string WorldTest::png(const std::string& name, int w, int h) const {
    TPixmap pm(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pm.WritePixel(x, y, 0xFF808080u);
    const std::string path = dir + "/" + name;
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
