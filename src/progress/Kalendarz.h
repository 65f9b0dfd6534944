#pragma once
#include "app/Loading.h"
#include "app/screen.h"

// The calendar.
class TKalendarz : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKalendarz kalendarz;
