#pragma once
// What the content checks share: reading the built game's files, GUI files
// block by block, screen boxes, and the headless graphics the loaders need.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <cstdint>

#include "datafiles/CfgFile.h"
#include "gui/Gui.h"
#include "gui/Paragraph.h"
#include "platform/Font.h"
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

// The values of one entry of a definition file ("group::entry"); none when the path names nothing.
std::vector<std::string> cfgValues(const std::shared_ptr<TCfgFile>& cfg, const std::string& path);

// What a text table gives for a line past its end.
extern const std::string kBeyond;

// Line n of a text table.
std::string line(const std::string& path, int n);
// A line of a table as a screen shows it: there, non-empty, one line of clean text.
void expectClean(const std::string& text);

// The line a "[file|n]" reference names (a plain value as it is); empty when the reference is broken.
std::string resolveReference(const std::string& value);
// The same, with ok false when the reference is broken.
std::string resolveReference(const std::string& value, bool& ok);

// Pixels of the built pictures: the alpha byte, the perceived brightness 0..255.
std::uint32_t alphaOf(std::uint32_t argb);
int luminance(std::uint32_t argb);
// A built picture, decoded; a test failure (and none) when it is missing or broken.
PixmapRef loadPicture(const std::string& path);
// A pixel's colour channels, 0..255.
int red(std::uint32_t argb);
int green(std::uint32_t argb);
int blue(std::uint32_t argb);
// The soft dark-brown line of interactive things (#6B4226), give or take the shading.
bool outlineBrown(std::uint32_t argb);

// Mean and spread (standard deviation) of the luminance, and the darkest pixel, over a box of a picture.
struct Tone {
    double mean = 0, spread = 0;
    int darkest = 255;
};
Tone tone(const TPixmap& pm, const Box& box);

// The smallest box around all of them.
Box around(const std::vector<Box>& boxes);

// Fonts through FreeType, so the glyph checks need no graphics.
class Faces {
  public:
    Faces();
    ~Faces();
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    // Whether the font file has a glyph for the letter; false when it does not open.
    bool has(const std::string& path, char32_t letter);

  private:
    struct Library;
    std::unique_ptr<Library> library_;
};

// A game font at a pixel size, loaded once; a test failure when it does not load.
FontRef font(const std::string& path, int size);
int widthIn(const std::string& path, int size, const std::string& text);
// A paragraph as drawParagraph lays it out, `gap` pixels between lines: one box per line piece.
std::vector<Box> paragraph(const std::string& path, int size, const std::string& text, int x, int y,
                           int width, TAlign align, int gap = 0);
