#pragma once
#include "app/screen.h"

// The agility obstacle shop.
class TKupnoAgility : public TEkran {
  public:
    void setup() {}
};

extern TKupnoAgility kupnoAgility;
