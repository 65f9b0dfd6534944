/*
 * Shared helpers for the content tests: they read the built game's files, split GUI files into
 * blocks, measure boxes and pixels of decoded pictures, look glyphs up through FreeType and
 * measure text with the game's own fonts. Problems are reported through ADD_FAILURE or EXPECT, so
 * a test carries on past a bad file and gets an empty result. font, widthIn and paragraph change
 * the current font and scale, which are global, and rely on the graphics that openGraphics opens.
 */
#include "support/ContentChecks.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/FatalError.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

std::string upper(std::string s) {
    // The cast to unsigned char keeps toupper defined for bytes above 127, such as the parts of
    // UTF-8 letters.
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
    // rfind from position 0 can only match at the very start, so the three bytes are dropped there
    // and nowhere else.
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}

std::vector<Block> guiBlocks(const std::string& path) {
    std::vector<Block> out;
    for (const auto& b : TGui::stworzBloki(TGui::stworzListyTokenow(readWhole(path)))) {
        // A block's tokens are kind, id, then "{"; its entries are read from the fourth token on.
        if (b.size() < 3 || b[2] != "{") {
            ADD_FAILURE() << path << ": a block without its opening brace";
            continue;
        }
        out.push_back({upper(b[0]), b[1], TGui::czytajWpisy({b.begin() + 3, b.end()})});
    }
    return out;
}

GuiRef loadGuiOrFail(const std::string& path) {
    // The swapped-in handler throws, so a fatal error in the loader becomes an exception caught
    // below. The previous handler is restored on both paths, but only std::exception is caught.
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
    // The half sizes are 0.55 of the width and height, so the box is 1.1 times the button.
    // Example: width 64 around x 100 gives hw 35.2, x1 int(64.8) = 64 and x2 int(135.7) = 135.
    const float hw = (b.dim.x2 - b.dim.x1) * 0.55f, hh = (b.dim.y2 - b.dim.y1) * 0.55f;
    return {static_cast<int>(b.dim.x - hw), static_cast<int>(b.dim.y - hh),
            static_cast<int>(b.dim.x + hw + 0.5f), static_cast<int>(b.dim.y + hh + 0.5f)};
}

bool openGraphics() {
    SetHeadless(true);
    // An open window is reused. Only when none is open does it open 800 x 600.
    return GraphicsOpen() || Graphics(800, 600, 0);
}

std::vector<std::string> cfgValues(const std::shared_ptr<TCfgFile>& cfg, const std::string& path) {
    std::vector<std::string> parts;
    std::string rest = path;
    // "agility::ag1::id" splits into {"agility", "ag1", "id"}. The last part is also the entry
    // name looked up below.
    for (auto at = rest.find("::"); at != std::string::npos; at = rest.find("::")) {
        parts.push_back(rest.substr(0, at));
        rest = rest.substr(at + 2);
    }
    parts.push_back(rest);
    auto group = cfg->getGroup(parts);
    if (!group) return {};
    auto entry = group->getEntry(parts.back());
    return entry ? entry->_value : std::vector<std::string>{};
}

const std::string kBeyond = "(BEYOND TEXT ARRAY LENGTH!)";

std::string line(const std::string& path, int n) {
    return txtLine(loadTxtFile(path), n);
}

void expectClean(const std::string& text) {
    ASSERT_NE(text, kBeyond);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
}

std::string resolveReference(const std::string& value) {
    bool ok = true;
    return resolveReference(value, ok);
}

std::string resolveReference(const std::string& value, bool& ok) {
    ok = true;
    // A value that is not wrapped in brackets, including one shorter than two characters, passes
    // through unchanged with ok true.
    if (value.size() < 2 || value.front() != '[' || value.back() != ']') return value;
    const std::string inner = value.substr(1, value.size() - 2);
    const auto bar = inner.find('|');
    // Both a missing '|' and a file part that is not a regular file count as broken.
    if (bar == std::string::npos || !isFile(inner.substr(0, bar))) {
        ok = false;
        return "";
    }
    return txtLine(loadTxtFile(inner.substr(0, bar)), std::atoi(inner.substr(bar + 1).c_str()));
}

std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}

int luminance(std::uint32_t argb) {
    const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    // The weights sum to 1000, so white gives 255 and pure green gives 255 * 587 / 1000 = 149.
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

int red(std::uint32_t argb) {
    return (argb >> 16) & 255;
}

int green(std::uint32_t argb) {
    return (argb >> 8) & 255;
}

int blue(std::uint32_t argb) {
    return argb & 255;
}

bool outlineBrown(std::uint32_t argb) {
    return alphaOf(argb) > 200 && std::abs(red(argb) - 0x6B) < 30 && std::abs(green(argb) - 0x42) < 30 &&
           std::abs(blue(argb) - 0x26) < 30;
}

Tone tone(const TPixmap& pm, const Box& box) {
    double sum = 0, squares = 0;
    int n = 0;
    Tone t;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x) {
            const int l = luminance(pm.ReadPixel(x, y));
            sum += l;
            squares += double(l) * l;
            ++n;
            t.darkest = std::min(t.darkest, l);
        }
    // An empty box keeps the defaults: mean 0, spread 0, darkest 255.
    if (n == 0) return t;
    t.mean = sum / n;
    // The variance is taken as the mean of squares minus the square of the mean. Rounding can push
    // it slightly below zero, hence the clamp.
    t.spread = std::sqrt(std::max(0.0, squares / n - t.mean * t.mean));
    return t;
}

Box around(const std::vector<Box>& boxes) {
    // It starts as an inverted box. An empty list returns it unchanged, with x1 > x2.
    Box b{100000, 100000, -100000, -100000};
    for (const Box& p : boxes)
        b = {std::min(b.x1, p.x1), std::min(b.y1, p.y1), std::max(b.x2, p.x2), std::max(b.y2, p.y2)};
    return b;
}

struct Faces::Library {
    bool ok = false;
    FT_Library library{};
    std::map<std::string, FT_Face> faces;
};

Faces::Faces() : library_(std::make_unique<Library>()) {
    // ok records whether FreeType started. has() and the destructor check it before using the
    // library.
    library_->ok = FT_Init_FreeType(&library_->library) == 0;
}

Faces::~Faces() {
    // Faces are released before the library they were opened from.
    for (auto& [path, face] : library_->faces)
        FT_Done_Face(face);
    if (library_->ok) FT_Done_FreeType(library_->library);
}

bool Faces::has(const std::string& path, char32_t letter) {
    auto it = library_->faces.find(path);
    if (it == library_->faces.end()) {
        FT_Face face = nullptr;
        // A face that fails to open is not cached, so the next call for that path tries again.
        if (!library_->ok || FT_New_Face(library_->library, path.c_str(), 0, &face) != 0) return false;
        it = library_->faces.emplace(path, face).first;
    }
    // Glyph index 0 means the font has no glyph for the code point.
    return FT_Get_Char_Index(it->second, letter) != 0;
}

FontRef font(const std::string& path, int size) {
    // The cache lives for the whole test program. A failed load leaves a null entry, which is
    // retried on the next call.
    static std::map<std::pair<std::string, int>, FontRef> cache;
    FontRef& f = cache[{path, size}];
    if (!f) f = LoadImageFont(path, size);
    EXPECT_TRUE(f) << path << " " << size;
    return f;
}

int widthIn(const std::string& path, int size, const std::string& text) {
    SetImageFont(font(path, size));
    // A scale of 1 keeps the widths in plain pixels of the font.
    SetScale(1, 1);
    return TextWidth(text);
}

std::vector<Box> paragraph(const std::string& path, int size, const std::string& text, int x, int y,
                           int width, TAlign align, int gap) {
    SetImageFont(font(path, size));
    SetScale(1, 1);
    const int h = TextHeight();
    int height = 0;
    std::vector<Box> out;
    // Lines step by the font height plus gap. Each piece becomes a box at its laid-out position,
    // as wide as its text and as tall as the font.
    for (const auto& piece : layoutParagraph(
             text, x, y, width, align, h + gap, [](const std::string& s) { return TextWidth(s); }, height))
        out.push_back(rect(static_cast<int>(piece.x), static_cast<int>(piece.y), TextWidth(piece.text), h));
    return out;
}
