#pragma once
#include <string>

#include "gui/Gui.h"

class TEkran;

// The message box: a text in a light window over the frozen screen beneath,
// closed with "ok" or Escape. The window grows with the text.
class TPopUp {
  public:
    GuiRef gui;  // data/gui_popup.gui, holding the button "ok"
    std::string tekst;
    TEkran* ekran = nullptr;
    int winH = 0;  // window height

    // Loads the GUI (once, at start-up).
    void setup();
    // Measures the text, sizes the window and moves "ok" to its foot.
    void prepare(const std::string& text, TEkran& ekran);
    void mainLoop(const std::string& text, TEkran& ekran);
    int update();
    int draw();
};

extern TPopUp popUp;
