#pragma once
#include "app/screen.h"

// The teaching screen.
class TPanelUczenia : public TEkran {
  public:
    void setup() {}
};

extern TPanelUczenia panelUczenia;
