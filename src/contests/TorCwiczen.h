#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The agility training track.
class TTorCwiczen : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TTorCwiczen torCwiczen;
