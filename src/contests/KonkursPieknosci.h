#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The beauty contest.
class TKonkursPieknosci : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKonkursPieknosci konkursPieknosci;
