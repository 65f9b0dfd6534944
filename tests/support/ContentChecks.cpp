#include "support/ContentChecks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/FatalError.h"
#include "platform/Graphics.h"

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isFile(const std::string& path) {
    return !path.empty() && std::filesystem::is_regular_file(path);
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}

std::vector<Block> guiBlocks(const std::string& path) {
    std::vector<Block> out;
    for (const auto& b : TGui::stworzBloki(TGui::stworzListyTokenow(readWhole(path)))) {
        if (b.size() < 3 || b[2] != "{") {
            ADD_FAILURE() << path << ": a block without its opening brace";
            continue;
        }
        out.push_back({upper(b[0]), b[1], TGui::czytajWpisy({b.begin() + 3, b.end()})});
    }
    return out;
}

GuiRef loadGuiOrFail(const std::string& path) {
    auto previous = setFatalErrorHandler(throwFatalError);
    GuiRef gui;
    try {
        gui = loadGui(path);
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
    }
    setFatalErrorHandler(previous);
    return gui;
}

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

Box rect(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

Box grown(const TButton& b) {
    const float hw = (b.dim.x2 - b.dim.x1) * 0.55f, hh = (b.dim.y2 - b.dim.y1) * 0.55f;
    return {static_cast<int>(b.dim.x - hw), static_cast<int>(b.dim.y - hh),
            static_cast<int>(b.dim.x + hw + 0.5f), static_cast<int>(b.dim.y + hh + 0.5f)};
}

bool openGraphics() {
    SetHeadless(true);
    return GraphicsOpen() || Graphics(800, 600, 0);
}

std::string resolveReference(const std::string& value) {
    if (value.size() < 2 || value.front() != '[' || value.back() != ']') return value;
    const std::string inner = value.substr(1, value.size() - 2);
    const auto bar = inner.find('|');
    if (bar == std::string::npos || !isFile(inner.substr(0, bar))) return "";
    return txtLine(loadTxtFile(inner.substr(0, bar)), std::atoi(inner.substr(bar + 1).c_str()));
}

std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}

int luminance(std::uint32_t argb) {
    const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    return (r * 299 + g * 587 + b * 114) / 1000;
}

PixmapRef loadPicture(const std::string& path) {
    PixmapRef pm = isFile(path) ? LoadPixmap(path) : nullptr;
    if (!pm || pm->empty()) {
        ADD_FAILURE() << path << " is missing or does not decode";
        return nullptr;
    }
    return pm;
}
