#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The agility contest.
class TKonkursAgility : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKonkursAgility konkursAgility;
