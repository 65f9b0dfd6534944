#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

// An RGBA picture with straight (not premultiplied) 8-bit channels, rows top to bottom.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Raster() = default;
    Raster(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    Raster crop(int x, int y, int w, int h) const;
};

// Rasterises an SVG at its own width and height (96 dpi); throws ContentError.
Raster renderSvg(const std::filesystem::path& file);
// The same for SVG text held in memory, read as if it were `file`: references resolve beside it
// and errors name it.
Raster renderSvg(const std::string& svg, const std::filesystem::path& file);

// Conversions to and from cairo's premultiplied ARGB32, for code that paints with cairo.
Raster fromCairo(cairo_surface_t* surface);
cairo_surface_t* toCairo(const Raster& raster);

// Gives fully transparent pixels the colour of their nearest visible neighbours so that
// filtered scaling does not pull a dark fringe into the edges. Alpha is unchanged.
void bleedTransparent(Raster& raster);

// Masked loading in the game drops pixels of exactly (0, 0, 0); visible ones (faint shadow
// edges lose their colour when unpremultiplied) are lifted to (1, 1, 1).
void liftMaskBlack(Raster& raster);

// A picture ready for the game as PNG: transparent pixels bled, mask black lifted, encoded.
std::string gamePng(Raster picture);

// Deterministic encoders: no time stamps or other metadata, fixed settings.
std::string encodePng(const Raster& raster);
// Flattened over white; baseline, 4:4:4 sampling, optimised Huffman tables.
std::string encodeJpeg(const Raster& raster, int quality = 90);

}  // namespace content
