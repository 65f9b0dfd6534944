#pragma once
#include "frame/screen.h"

// Presenting a trophy.
class TOfiarowanieTrofeum : public TEkran {
  public:
    void setup() {}
};

extern TOfiarowanieTrofeum ofiarowanieTrofeum;
