#pragma once

// The font used when no TrueType font is set: printable ASCII in 6 x 10 cells,
// each glyph 5 pixels wide and 9 tall (7 above the baseline, 2 below) drawn one
// row below the top of its cell.
constexpr int BUILTIN_CELL_WIDTH = 6;
constexpr int BUILTIN_CELL_HEIGHT = 10;
constexpr int BUILTIN_ASCENT = 8;  // from the top of the cell to the baseline

// Rows of a glyph as 5-character strings of '#' (ink) and '.' separated by
// spaces, top row first; rows not given are blank. Null for characters outside
// 32-126.
const char* BuiltinGlyph(char32_t cp);
