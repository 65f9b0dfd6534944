#pragma once
// The details of one item on a side board (the shop and the items screen):
// where each heading and line of text goes, worked out from the fonts'
// measures so that nothing runs over anything else, and the drawing of it.
#include <string>
#include <vector>

#include "gui/Paragraph.h"
#include "nlohmann/json_fwd.hpp"
#include "platform/Font.h"

// A rectangle of the frame: top-left corner and size in pixels.
struct TDetailArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The two faces of a board: headings and body text, with their line heights.
struct TDetailFonts {
    TextMeasure headWidth;
    int headHeight = 0;
    TextMeasure bodyWidth;
    int bodyHeight = 0;
};

// A heading with its text under it; either may be empty.
struct TDetailField {
    std::string heading;
    std::string value;
};

// One line placed on the board, with its box.
struct TDetailLine {
    std::string text;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool heading = false;
};

// Lays out a column centred in `area`: the `name` field at the top, the `opis`
// field under it, and the `row` fields (price, portions) side by side at the
// bottom. Texts wrap to the area's width; the description keeps to the whole
// lines that fit above the row, and a cut one ends in an ellipsis. Empty
// fields take no room.
std::vector<TDetailLine> layOutDetail(const TDetailArea& area, const TDetailFonts& fonts,
                                      const TDetailField& name, const TDetailField& opis,
                                      const std::vector<TDetailField>& row);

// A text wrapped in body lines, centred in `area` both ways (a prompt or a
// notice); lines beyond the area's height are dropped.
std::vector<TDetailLine> layOutNotice(const TDetailArea& area, const TDetailFonts& fonts,
                                      const std::string& text);

// The lines with their boxes, as the state dump lists them.
nlohmann::json detailLinesJson(const std::vector<TDetailLine>& lines);

// Whether two boxes share a pixel.
bool detailBoxesOverlap(const TDetailLine& a, const TDetailLine& b);

// The measures of two loaded fonts.
TDetailFonts detailFonts(const FontRef& head, const FontRef& body);

// Colours of a board's texts, each drawn with a one-pixel outline.
struct TDetailColours {
    int head[3];
    int body[3];
    int outline[3];
};
// Sunflower headings and cream text, outlined in dark brown: for dark wood boards.
extern const TDetailColours kOnDarkWood;
// Deep brown text with a light honey edge: for the honey-wood plaque of notices.
extern const TDetailColours kOnHoney;

void drawDetailLines(const std::vector<TDetailLine>& lines, const FontRef& head, const FontRef& body,
                     const TDetailColours& colours);
// A notice (a prompt, an empty shelf's word) on the honey-wood plaque filling `box`.
void drawNoticeBoard(const TDetailArea& box, const std::vector<TDetailLine>& lines, const FontRef& font);
