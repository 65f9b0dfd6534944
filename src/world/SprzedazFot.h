#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// Selling photos.
class TSprzedazFot : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TSprzedazFot sprzedazFot;
