#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// Trophies won.
class TTrofea : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TTrofea trofea;
