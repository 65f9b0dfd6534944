#pragma once
#include "frame/screen.h"

// The agility obstacle shop.
class TKupnoAgility : public TEkran {
  public:
    void setup() {}
};

extern TKupnoAgility kupnoAgility;
