#pragma once
#include "gui/Gui.h"
#include "platform/Image.h"

// The credits: a card with the team and the free software the game is built
// on, faded in over the main menu and out again on a key or a click.
class TAutorzy {
  public:
    float alpha = 0;
    float dAlpha = 0;
    ImageRef img;  // gfx/back-autorzy.png, the card, drawn over the whole frame
    GuiRef gui;    // data/gui_autorzy.gui, the texts

    // Loads the card and the GUI (once, at start-up).
    void setup();
    void mainLoop();
    int update();
    int draw();
};

extern TAutorzy autorzy;
