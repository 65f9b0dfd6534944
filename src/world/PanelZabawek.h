#pragma once
#include "app/screen.h"

// The toys panel.
class TPanelZabawek : public TEkran {
  public:
    void setup() {}
};

extern TPanelZabawek panelZabawek;
