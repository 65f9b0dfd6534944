/*
 * The vet screen, whose setup only calls loading.addField.
 */
#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The vet.
class TWeterynarz : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TWeterynarz weterynarz;
