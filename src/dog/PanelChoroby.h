#pragma once
#include "app/screen.h"

// The illness panel.
class TPanelChoroby : public TEkran {
  public:
    void setup() {}
};

extern TPanelChoroby panelChoroby;
