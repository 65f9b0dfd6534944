#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The bath.
class TKapiel : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKapiel kapiel;
