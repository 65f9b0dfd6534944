#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The podium.
class TPodium : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TPodium podium;
