#pragma once
#include "frame/Loading.h"
#include "frame/screen.h"

// The calendar.
class TKalendarz : public TEkran {
  public:
    void setup() { loading.addField(); }
};

extern TKalendarz kalendarz;
