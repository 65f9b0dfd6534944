#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The items screen.
class TPrzedmioty : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TPrzedmioty przedmioty;
