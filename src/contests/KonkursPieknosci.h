#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The beauty contest.
class TKonkursPieknosci : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKonkursPieknosci konkursPieknosci;
