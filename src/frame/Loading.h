#pragma once
#include "platform/Image.h"

// The start-up progress screen: a row of marks that fill as the loaders finish.
class TLoading {
  public:
    int counter = 0;
    int fields = 0;
    ImageRef img;
    ImageRef kropka[2];  // [0] a filled mark, [1] an empty mark

    void setup();
    void setFields(int n) { fields = n; }
    void addField();
    void startScreen();
    void draw();
    void draw2();
    // Fills the last mark, holds the finished bar, then fades it to black.
    void fadeDown();
};

extern TLoading loading;
