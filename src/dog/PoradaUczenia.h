#pragma once
// The teaching screen's tip, shown the first time the screen opens.
#include "frame/WindowedGuiScreen.h"

class TPoradaUczenia : public TWindowedGuiScreen {
  public:
    // data/gui_porada_uczenia.gui, holding "exit"
    void setup();
    void mainLoop(TEkran& beneath) { runOver(beneath, "TPoradaUczenia"); }
};

extern TPoradaUczenia poradaUczenia;
