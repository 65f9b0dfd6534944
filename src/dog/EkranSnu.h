#pragma once
#include "app/screen.h"

// The sleep screen.
class TEkranSnu : public TEkran {
  public:
    void setup() {}
};

extern TEkranSnu ekranSnu;
