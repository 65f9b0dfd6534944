#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The locations panel.
class TPanelLokacji : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TPanelLokacji panelLokacji;
