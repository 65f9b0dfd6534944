#pragma once
#include <cairo.h>

#include <cstdint>

#include "Raster.h"

namespace content {

// Small deterministic helpers for pictures that code paints better than SVG. Nothing here
// depends on the standard library's random distributions, whose results vary by library.

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }

  private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] with a lattice of one unit, and its sum over octaves.
double valueNoise(double x, double y, std::uint32_t seed);
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);

struct Rect {
    double x, y, w, h;
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Paper grain: fine speckle and soft long fibres, lightening and darkening by up to
// `strength` (0..255) levels. Pixels inside `calm` get a quarter of it.
void addPaperGrain(Raster& picture, std::uint32_t seed, double strength, const Rect& calm);

// Floating pollen or fireflies: soft glowing dots in `area`, none inside `avoid`.
void paintMotes(cairo_t* cr, std::uint32_t seed, int count, const Rect& area, const Rect& avoid, double r,
                double g, double b);

// Darkens the picture's borders gently toward a warm brown.
void addVignette(Raster& picture, double strength);

}  // namespace content
