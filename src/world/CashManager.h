#pragma once
#include "app/Loading.h"
// Money.
class TCashManager {
  public:
    void setup() { loading.addField(); }
};

extern TCashManager cashManager;
