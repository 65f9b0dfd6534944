#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// Trophies won.
class TTrofea : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TTrofea trofea;
