#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The shop.
class TZakupy : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TZakupy zakupy;
