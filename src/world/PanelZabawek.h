#pragma once
// The toy choice: the items screen on toys; the chosen toy goes into the
// player's hand, the rope starts the tug of war instead.
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"

class TPanelZabawek : public TEkran {
  public:
    GuiRef gui;  // data/gui_panelZabawek.gui
    int goExit = 0;

    void setup();
    void mainLoop();
    // Takes the toy with this item id in hand ("SZNOR", the rope, starts the tug of war).
    void pick(const std::string& id);
};

extern TPanelZabawek panelZabawek;
