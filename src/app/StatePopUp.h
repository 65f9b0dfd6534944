#pragma once
#include "app/screen.h"

// The mood pop-up.
class TStatePopUp : public TEkran {
  public:
    void setup() {}
};

extern TStatePopUp statePopUp;
