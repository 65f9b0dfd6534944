/*
 * Declares the brushing screen, whose setup only adds a loading field.
 */
#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// Brushing.
class TSzczotkowanie : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TSzczotkowanie szczotkowanie;
