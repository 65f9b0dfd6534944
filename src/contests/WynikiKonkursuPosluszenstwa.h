#pragma once
#include "frame/Loading.h"
// Obedience contest results.
class TWynikiKonkursuPosluszenstwa {
  public:
    void setup() { loading.addField(); }
};

extern TWynikiKonkursuPosluszenstwa wynikiPosluszenstwa;
