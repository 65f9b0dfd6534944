#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The vet.
class TWeterynarz : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TWeterynarz weterynarz;
