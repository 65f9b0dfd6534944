#pragma once
#include "platform/Image.h"

// Framed windows drawn from nine pieces, in six styles.
class MyWindow {
  public:
    // Pieces of each style: corners, edges and the centre.
    static ImageRef lg[6], g[6], pg[6], l[6], s[6], p[6], ld[6], d[6], pd[6];

    static void setup();
    // A frame of outer size w x h at (x, y); style 0 to 5.
    static void draw(int style, float x, float y, float w, float h, float alpha);
};
