#pragma once
// A GUI over framed windows on the frozen screen beneath (help and tip
// screens), closed with its "exit" button or Escape; the key L reloads the GUI.
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Gui.h"

class TWindowedGuiScreen : public TEkran {
  public:
    struct TWindow {
        int style;
        float x, y, w, h;
    };

    GuiRef gui;
    TEkran* ekran = nullptr;  // the screen beneath

    // Loads the GUI (once, at start-up) and remembers the windows behind it.
    void setupWindowed(const std::string& guiPath, std::vector<TWindow> windows);
    // Runs over `beneath` until closed; `className` names the loop.
    void runOver(TEkran& beneath, const char* className);
    int update() override;
    int draw() override;

  private:
    std::string guiPath_;
    std::vector<TWindow> windows_;
};
