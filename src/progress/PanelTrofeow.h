#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The trophy shelf.
class TPanelTrofeow : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TPanelTrofeow panelTrofeow;
