#pragma once
#include "frame/screen.h"

// The teaching screen.
class TPanelUczenia : public TEkran {
  public:
    void setup() {}
};

extern TPanelUczenia panelUczenia;
