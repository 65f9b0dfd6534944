#pragma once
#include "frame/screen.h"

// Teaching advice.
class TPoradaUczenia : public TEkran {
  public:
    void setup() {}
};

extern TPoradaUczenia poradaUczenia;
