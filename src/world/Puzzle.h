#pragma once
#include "frame/screen.h"

// The photo puzzle.
class TPuzzle : public TEkran {
  public:
    void setup() {}
};

extern TPuzzle puzzle;
