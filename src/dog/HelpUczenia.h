#pragma once
// The teaching screen's help: the six commands, how a trick is learned and
// the list of tricks, over the frozen teaching screen.
#include "frame/WindowedGuiScreen.h"

class THelpUczenia : public TWindowedGuiScreen {
  public:
    // data/gui_helpUczenia.gui, holding "exit"
    void setup();
    void mainLoop(TEkran& beneath) { runOver(beneath, "THelpUczenia"); }
};

extern THelpUczenia helpUczenia;
