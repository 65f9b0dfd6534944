#pragma once
#include "app/Loading.h"
// Obedience contest results.
class TWynikiKonkursuPosluszenstwa {
  public:
    void setup() { loading.addField(); }
};

extern TWynikiKonkursuPosluszenstwa wynikiPosluszenstwa;
