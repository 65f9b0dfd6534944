#pragma once
#include "app/Loading.h"
// Game time and the daily cycle.
class TGameTime {
  public:
    void setup() { loading.addField(); }
};

extern TGameTime gameTime;
