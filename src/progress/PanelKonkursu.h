#pragma once
// The contest panel.
class TPanelKonkursu {
  public:
    void setup() {}
};

extern TPanelKonkursu panelKonkursu;
