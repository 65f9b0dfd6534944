#pragma once
#include "app/screen.h"

// The tug of war.
class TPanelPrzeciagania : public TEkran {
  public:
    void setup() {}
};

extern TPanelPrzeciagania panelPrzeciagania;
