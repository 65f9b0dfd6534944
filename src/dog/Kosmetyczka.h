#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The beautician.
class TKosmetyczka : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKosmetyczka kosmetyczka;
