#pragma once
#include "frame/screen.h"

// The obedience contest.
class TKonkursPosluszenstwa : public TEkran {
  public:
    void setup() {}
};

extern TKonkursPosluszenstwa konkursPosluszenstwa;
