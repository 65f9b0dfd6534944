#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// Brushing.
class TSzczotkowanie : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TSzczotkowanie szczotkowanie;
