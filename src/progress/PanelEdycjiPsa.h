#pragma once
#include "app/screen.h"

// Naming a new dog.
class TPanelEdycjiPsa : public TEkran {
  public:
    void setup() {}
};

extern TPanelEdycjiPsa panelEdycjiPsa;
