#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The agility contest.
class TKonkursAgility : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKonkursAgility konkursAgility;
