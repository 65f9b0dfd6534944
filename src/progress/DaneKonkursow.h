#pragma once
// The contest summary: the level reached in each kind, over the screen beneath.
#include <array>
#include <string>

#include "gui/Gui.h"

class TEkran;

class TDaneKonkursow {
  public:
    GuiRef gui;  // data/gui_dane_konkursow.gui, holding "OK"
    TEkran* ekran = nullptr;
    float alpha = 0, dAlpha = 0;
    std::array<std::string, 5> txtPoziom;  // reached levels 0 to 4
    std::string txtPodstawowy;             // the title
    std::array<std::string, 3> txtTyp;     // kinds 0 to 2

    void setup();
    void prepare(TEkran& beneath);
    // Fades in over `beneath`, fades out on "OK" or Escape.
    void mainLoop(TEkran& beneath);
    int update();
    int draw();
    // The line of one kind: its reached level's name, a blank, the kind's name.
    std::string line(int kind) const;
};

extern TDaneKonkursow daneKonkursow;
