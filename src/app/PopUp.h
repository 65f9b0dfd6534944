#pragma once
// Message pop-ups.
class TPopUp {
  public:
    void setup() {}
};

extern TPopUp popUp;
