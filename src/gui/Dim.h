#pragma once

// A widget's anchor point, size and hit box.
class TDim {
  public:
    TDim() = default;
    TDim(float x_, float y_) : x(x_), y(y_) {}
    TDim(float x_, float y_, int h_, int w_) : x(x_), y(y_), h(h_), w(w_) {}

    float x = 0;
    float y = 0;
    int h = 0;
    int w = 0;
    int x1 = 0;  // hit box, inclusive on every side
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    // Recomputes the hit box from the anchor and the size.
    void update();
};

// Truncates toward zero, held to the int range (NaN reads 0), so that far-off
// positions read from a file cannot overflow.
int truncInt(double v);

// A box at (x, y) with everything else 0 (the hit box too, until update()).
TDim newDim(float x, float y);
TDim newDim(float x, float y, int h, int w);
