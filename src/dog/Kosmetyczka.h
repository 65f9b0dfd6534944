/*
 * Declares the beautician screen, whose setup only adds a loading field.
 */
#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The beautician.
class TKosmetyczka : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKosmetyczka kosmetyczka;
