#pragma once
#include "app/screen.h"

// The camera.
class TAparat : public TEkran {
  public:
    void setup() {}
};

extern TAparat aparat;
