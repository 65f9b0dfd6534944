/*
 * Declares the bath screen, whose setup only adds a loading field.
 */
#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The bath.
class TKapiel : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKapiel kapiel;
