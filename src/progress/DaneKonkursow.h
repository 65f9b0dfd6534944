#pragma once
// Contest details.
class TDaneKonkursow {
  public:
    void setup() {}
};

extern TDaneKonkursow daneKonkursow;
