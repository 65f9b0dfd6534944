#pragma once
// The panel that announces or describes a disease over the screen beneath.
#include <memory>

#include "dog/Choroba.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"

class TPanelChoroby : public TEkran {
  public:
    GuiRef gui;
    ImageRef img;
    TEkran* ekran = nullptr;
    int goExit = 0;
    ChorobaRef choroba;

    void setup();
    // flag 1 shows the announcement text, 0 the description.
    void mainLoop(const ChorobaRef& disease, TEkran& behind, int flag);
    // Fills the panel without running its loop.
    void prepare(const ChorobaRef& disease, TEkran& behind, int flag);
    int update() override;
    int draw() override;
};

extern TPanelChoroby panelChoroby;
