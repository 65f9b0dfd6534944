#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The trophy shelf.
class TPanelTrofeow : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TPanelTrofeow panelTrofeow;
