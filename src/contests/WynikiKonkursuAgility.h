#pragma once
#include "frame/Loading.h"
// Agility contest results.
class TWynikiKonkursuAgility {
  public:
    void setup() { loading.addField(); }
};

extern TWynikiKonkursuAgility wynikiAgility;
