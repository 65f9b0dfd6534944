#pragma once
#include "frame/Loading.h"
// Beauty contest results.
class TWynikiKonkursuPieknosci {
  public:
    void setup() { loading.addField(); }
};

extern TWynikiKonkursuPieknosci wynikiPieknosci;
