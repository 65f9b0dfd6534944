#pragma once
#include <memory>

// A colour of the 2D layer; a new one is white.
class TRGB {
  public:
    TRGB() = default;
    TRGB(int r_, int g_, int b_) : r(r_), g(g_), b(b_) {}

    int r = 255;
    int g = 255;
    int b = 255;

    bool operator==(const TRGB&) const = default;
};

// Widgets hold colours by reference; none means "no colour of its own".
using RGBRef = std::shared_ptr<TRGB>;

RGBRef newRGB(int r, int g, int b);
// Sets the drawing colour from a colour object; none leaves the current colour.
void setColorRGB(const RGBRef& rgb);
