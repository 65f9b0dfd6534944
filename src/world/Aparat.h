#pragma once
#include "frame/screen.h"

// The camera.
class TAparat : public TEkran {
  public:
    int klisza = 0;  // film left: photos that can still be taken

    void setup() {}
    int jestFilm() const { return klisza; }
};

extern TAparat aparat;
