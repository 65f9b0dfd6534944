#pragma once
#include "frame/screen.h"

// Teaching help.
class THelpUczenia : public TEkran {
  public:
    void setup() {}
};

extern THelpUczenia helpUczenia;
