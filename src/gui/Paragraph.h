#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Font.h"

// Alignments of drawParagraph and of text widgets.
enum class TAlign { LEFT, RIGHT, CENTER, JUSTIFY };

// "LEFT", "RIGHT", "CENTER" or "JUSTIFY".
const char* alignName(TAlign align);
// An empty or unknown name (upper-cased, trimmed) reads as LEFT.
TAlign parseAlign(const std::string& name);

// Text width in pixels; the drawing functions measure with the current font.
using TextMeasure = std::function<int(const std::string&)>;

// One piece of text placed by the layout.
struct TTextPiece {
    std::string text;
    double x = 0;
    double y = 0;
};

// The layout of drawParagraph: where each line (or, for a justified line, each
// word) goes; `lineHeight` is lineGap + text height. Returns the pieces and
// sets `height` to lineHeight x the number of lines.
std::vector<TTextPiece> layoutParagraph(const std::string& text, int x, int y, int width, TAlign align,
                                        int lineHeight, const TextMeasure& measure, int& height);
// The tail drawTextClipped shows: ".." and the text from the first position
// whose candidate fits `limit`; "" when not even ".." fits.
std::string clipTextTail(const std::string& text, int limit, const TextMeasure& measure);

// Draws text word-wrapped at `width` pixels from (x, y) in the current colour,
// alpha and scale, and returns the height drawn: (lineGap + text height) per
// line. A given font becomes the current font. Words are split at single
// blanks, so two blanks make an empty word. JUSTIFY spreads every full line
// to the exact width and draws the last one left-aligned. A word wider than
// the width is placed alone on a line of its own. `reserved` has no effect.
int drawParagraph(const std::string& text, int x, int y, int width, const std::string& align,
                  float reserved = 0, const FontRef& font = nullptr, int lineGap = 0);
int drawParagraph(const std::string& text, int x, int y, int width, TAlign align, float reserved = 0,
                  const FontRef& font = nullptr, int lineGap = 0);

// Draws the longest tail of the text that fits `limit` pixels with ".." in
// front of it, and returns what was drawn ("" when not even ".." fits).
std::string drawTextClipped(const std::string& text, int x, int y, int limit);

// Draws text with a one-pixel outline: the outline colour at the four diagonal
// offsets, then the text colour on top. Leaves the text colour set.
void drawOutlinedText(const std::string& text, float x, float y, int r, int g, int b, int outR = 0,
                      int outG = 0, int outB = 0);
// The same around a paragraph; returns its height.
int drawOutlinedParagraph(const std::string& text, int x, int y, int width, const std::string& align,
                          const FontRef& font, int lineGap, int r, int g, int b, int outR = 0, int outG = 0,
                          int outB = 0);
