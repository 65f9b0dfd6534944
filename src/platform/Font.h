#pragma once
#include <memory>
#include <string>

// A TrueType font rasterised at one pixel size, glyphs cached in textures.
class TImageFont;
using FontRef = std::shared_ptr<TImageFont>;

// Loads a TrueType file at a pixel size, smoothed (anti-aliased) or not.
// Nothing when the file cannot be read or the size is not 1 to 512 pixels.
FontRef LoadImageFont(const std::string& path, int pixelSize, bool smooth = true);

// Whether the font has its own glyph for a character (none = the built-in font).
bool FontHasGlyph(const FontRef& font, char32_t cp);
