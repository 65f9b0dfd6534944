#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The agility training track.
class TTorCwiczen : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TTorCwiczen torCwiczen;
