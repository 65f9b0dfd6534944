#pragma once
#include "app/screen.h"

// The pause screen.
class TPauza : public TEkran {
  public:
    void setup() {}
};

extern TPauza pauza;
