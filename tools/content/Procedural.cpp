/*
 * Implements the deterministic painting helpers: a splitmix64 generator places the motes, an
 * integer hash gives lattice values that valueNoise blends with a smoothstep curve, and
 * fractalNoise sums octaves of it. addPaperGrain and addVignette change a Raster's pixels in
 * place, while paintMotes draws through a Cairo context. The same seeds always give the same
 * picture.
 */
#include "Procedural.h"

#include <algorithm>
#include <cmath>

namespace content {

// Each call advances the state by a fixed odd constant and scrambles a copy, so the sequence
// depends only on the seed.
std::uint64_t Random::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// Hashes a lattice point with wrapping unsigned 32-bit arithmetic; the low 24 bits are scaled so
// the result lies in [0, 1], reaching 1 when all of them are set.
double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends so neighbouring cells join
// without creases.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

double valueNoise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    // Interpolates along x on the lower row (a, b) and the upper row (c, d), then along y between
    // the two.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave halves the amplitude, doubles the frequency and offsets the seed by 101; dividing by
// the summed amplitudes keeps the result in [0, 1].
double fractalNoise(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x * frequency, y * frequency, seed + 101u * i);
        weight += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    return sum / weight;
}

void addPaperGrain(Raster& picture, std::uint32_t seed, double strength, const Rect& calm) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Fibres: noise stretched along x, blotches: low-frequency noise, speckle: per pixel.
            const double fibre = fractalNoise(x / 23.0, y / 2.5, 3, seed) - 0.5;
            const double blotch = fractalNoise(x / 90.0, y / 90.0, 3, seed + 7) - 0.5;
            const double speckle = lattice(x, y, seed + 13) - 0.5;
            // Each term is centred on zero, so the shift reaches at most strength × 1.1; with
            // strength 7 that is about 7.7 levels either way.
            double shift = strength * (0.9 * fibre + 0.8 * blotch + 0.5 * speckle);
            if (calm.contains(x, y)) shift *= 0.25;
            std::uint8_t* p = picture.at(x, y);
            // Channels are clamped to 1..255, so grain never makes a channel 0.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(std::lround(p[c] + shift), 1L, 255L));
        }
}

void paintMotes(cairo_t* cr, std::uint32_t seed, int count, const Rect& area, const Rect& avoid, double r,
                double g, double b) {
    Random random(seed);
    // Tries are capped at twenty per mote, so when most of the area is avoided fewer than `count`
    // motes may be painted.
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        const double x = random.range(area.x, area.x + area.w);
        const double y = random.range(area.y, area.y + area.h);
        const double radius = random.range(1.2, 3.2);
        const double alpha = random.range(0.35, 0.8);
        // Tests the centre and the glow's four extreme points three radii out along the axes.
        if (avoid.contains(x, y) || avoid.contains(x - 3 * radius, y) || avoid.contains(x + 3 * radius, y) ||
            avoid.contains(x, y - 3 * radius) || avoid.contains(x, y + 3 * radius))
            continue;
        ++placed;
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius * 3);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.94, alpha);
        cairo_pattern_add_color_stop_rgba(glow, 0.3, r, g, b, alpha * 0.8);
        cairo_pattern_add_color_stop_rgba(glow, 1, r, g, b, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, x, y, radius * 3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
}

void addVignette(Raster& picture, double strength) {
    const double cx = picture.width / 2.0, cy = picture.height / 2.0;
    const double reach = std::sqrt(cx * cx + cy * cy);
    const double tint[3] = {107, 66, 38};  // dark wood
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // d is 0 at the centre and 1 at the corners; darkening starts at d = 0.55 and grows
            // quadratically, e.g. d = 0.775 gives k = strength × 0.25.
            const double d = std::hypot(x - cx, y - cy) / reach;
            const double k = strength * std::pow(std::max(0.0, d - 0.55) / 0.45, 2.0);
            std::uint8_t* p = picture.at(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(p[c] * (1 - k) + tint[c] * k));
        }
}

}  // namespace content
