#pragma once
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"

// The pause screen over the frozen main screen: continue, save, options, or
// back to the main menu.
class TPauza : public TEkran {
  public:
    TEkran* ekran = nullptr;
    GuiRef gui;                  // data/gui_pauza.gui: "options", "main", "continue", "save"
    std::string txtGraZapisana;  // the message that the game was saved

    // Loads the GUI and the message (once, at start-up).
    void setup();
    // 1 when the player chose the main menu, 0 to go on playing.
    int mainLoop(TEkran& ekran);
    int update() override;
    int draw() override;

  private:
    void _zapisz();
};

extern TPauza pauza;
