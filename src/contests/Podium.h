#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The podium.
class TPodium : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TPodium podium;
