#pragma once
// What the content checks share: reading the built game's files, GUI files
// block by block, screen boxes, and the headless graphics the loaders need.
#include <ostream>
#include <string>
#include <vector>

#include <cstdint>

#include "gui/Gui.h"
#include "platform/Pixmap.h"

class TButton;

std::string upper(std::string s);
bool isFile(const std::string& path);
// The whole file without a UTF-8 byte-order mark; empty when it cannot be read.
std::string readWhole(const std::string& path);

// One block of a GUI file: kind (upper-cased), id and entries.
struct Block {
    std::string kind, id;
    EntryList entries;
};
// Every block of a GUI file; a block without its opening brace fails the test.
std::vector<Block> guiBlocks(const std::string& path);
// The GUI loaded by the game's loader; a fatal error fails the test and gives none.
GuiRef loadGuiOrFail(const std::string& path);

// A rectangle on the screen, corners inclusive of x1, y1 and exclusive of x2, y2.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool inside(const Box& o, int margin = 0) const {
        return x1 >= o.x1 + margin && y1 >= o.y1 + margin && x2 <= o.x2 - margin && y2 <= o.y2 - margin;
    }
    bool meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    int cx() const { return (x1 + x2) / 2; }
    int cy() const { return (y1 + y2) / 2; }
};
std::ostream& operator<<(std::ostream& os, const Box& b);
Box rect(int x, int y, int w, int h);
// A button's hit box as big as it grows under the pointer.
Box grown(const TButton& b);

// Opens the headless graphics the GUI loader needs for pictures and fonts; false to skip.
bool openGraphics();

// The line a "[file|n]" reference names (a plain value as it is); empty when the reference is broken.
std::string resolveReference(const std::string& value);

// Pixels of the built pictures: the alpha byte, the perceived brightness 0..255.
std::uint32_t alphaOf(std::uint32_t argb);
int luminance(std::uint32_t argb);
// A built picture, decoded; a test failure (and none) when it is missing or broken.
PixmapRef loadPicture(const std::string& path);
