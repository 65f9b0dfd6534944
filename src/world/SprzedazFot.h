/*
 * Photo-selling screen whose setup only calls loading.addField once.
 */
#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// Selling photos.
class TSprzedazFot : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TSprzedazFot sprzedazFot;
