/*
 * Turns float anchors and sizes into int hit boxes, clamping every conversion so that extreme
 * values from a file saturate instead of overflowing.
 */
#include "gui/Dim.h"

#include <climits>
#include <cmath>

int truncInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

void TDim::update() {
    x1 = truncInt(x);
    y1 = truncInt(y);
    // The sum is taken in double so a huge size cannot overflow. For example, x=10.7 and w=5 give
    // x1=10 and x2=15.
    x2 = truncInt(static_cast<double>(x) + w);
    y2 = truncInt(static_cast<double>(y) + h);
}

TDim newDim(float x, float y) {
    return TDim(x, y);
}

TDim newDim(float x, float y, int h, int w) {
    return TDim(x, y, h, w);
}
