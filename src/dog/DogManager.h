#pragma once
#include "app/Loading.h"
// Breeds, models and animations.
class TDogManager {
  public:
    // Breed data, the dog type's setup and the manager itself each advance the
    // progress screen by one step.
    void setup() {
        loading.addField();
        loading.addField();
        loading.addField();
    }
};

extern TDogManager dogManager;
