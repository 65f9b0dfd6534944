/*
 * Creates shared colours and applies one as the drawing colour; none leaves the colour unchanged.
 */
#include "gui/Rgb.h"

#include "platform/Graphics.h"

RGBRef newRGB(int r, int g, int b) {
    return std::make_shared<TRGB>(r, g, b);
}

void setColorRGB(const RGBRef& rgb) {
    if (rgb) SetColor(rgb->r, rgb->g, rgb->b);
}
