#pragma once
// The tug of war: the dog pulls at the rope toy in close-up until Escape.
#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"

class TEntity;

class TPanelPrzeciagania : public TEkran {
  public:
    GuiRef gui;
    ImageRef img;  // the teaching screen's lawn
    float fade = 1, dFade = 0;
    TDogModelLoan dogLoan;  // the dog model, borrowed from the house while the scene runs
    int _givePrice = 0;
    TEntity* sznor = nullptr;  // the rope
    float ss = 1, sx = 0, sy = 0, sz = 0;

    void setup();
    void prepare();
    void mainLoop();
    int update() override;
    int draw() override;
    void finish();
    // The developer's rope nudges: arrows, N and M; logs the position.
    void _nudgeRope();
};

extern TPanelPrzeciagania panelPrzeciagania;
