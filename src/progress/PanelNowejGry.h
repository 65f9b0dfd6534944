#pragma once
#include "app/screen.h"

// The breed carousel of a new game.
class TPanelNowejGry : public TEkran {
  public:
    void setup() {}
};

extern TPanelNowejGry panelNowejGry;
