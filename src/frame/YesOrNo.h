#pragma once
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Font.h"

// A yes/no question in a light window over the frozen screen beneath. "yes" and
// Enter answer 1; "no" and Escape answer 0.
class TYesOrNo : public TEkran {
  public:
    std::string txt;
    TEkran* ekran = nullptr;  // none: nothing is drawn beneath
    GuiRef
        gui;  // data/gui_yesOrNo.gui: the texts "tekst" and "tekstS" (its shadow), the buttons "yes" and "no"
    int winW = 400;
    int winH = 200;
    int winX = 200;
    int winY = 200;

    // Loads the GUI (once, at start-up).
    void setup();
    // Puts the question into both texts in `font` and `align` ("CENTER",
    // "JUSTIFY", ...) and sets the buttons back where the GUI placed them.
    void prepare(const std::string& text, TEkran* ekran, const FontRef& font, const std::string& align);
    int mainLoop(const std::string& text, TEkran* ekran, const FontRef& font, const std::string& align);
    int update() override;
    int draw() override;

  private:
    float yesX_ = 0, yesY_ = 0, noX_ = 0, noY_ = 0;  // the buttons' places in the GUI file
};

extern TYesOrNo yesOrNo;
