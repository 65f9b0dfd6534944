#pragma once
#include "app/screen.h"

// Choosing a saved dog.
class TPanelWyboruPsa : public TEkran {
  public:
    void setup() {}
};

extern TPanelWyboruPsa panelWyboruPsa;
