#pragma once
// The loader of the trophy kinds (data/trofea.dat).
#include "frame/screen.h"

class TTrofea : public TEkran {
  public:
    // Reads the trophy kinds (once, at start-up).
    void setup();
};

extern TTrofea trofea;
