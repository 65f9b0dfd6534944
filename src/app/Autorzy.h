#pragma once
// The credits.
class TAutorzy {
  public:
    void setup() {}
};

extern TAutorzy autorzy;
