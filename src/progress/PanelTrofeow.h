#pragma once
// The trophy shelf: every won rosette, statuette and ribbon at its kind's
// place and its level's size.
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/Trofeum.h"

class TPanelTrofeow : public TEkran {
  public:
    GuiRef gui;  // data/gui_trofea.gui, holding "exit"
    float fade = 1, dFade = 0;
    ImageRef img;
    std::string tytulTxt;
    std::vector<TrofeumRef> trof1, trof2, trof3;  // rosettes, statuettes, ribbons

    void setup();
    void prepare();
    // Entered at full black; fades in, and out again on "exit" or Escape.
    void mainLoop();
    int update() override;
    int draw() override;
};

extern TPanelTrofeow panelTrofeow;
