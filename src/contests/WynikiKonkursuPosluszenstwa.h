#pragma once
// The obedience contest's results: points, tricks done and missed, and the
// place against nineteen opponents, over the frozen contest screen.
#include <string>
#include <vector>

#include "gui/Gui.h"

class TEkran;

class TWynikiKonkursuPosluszenstwa {
  public:
    GuiRef gui;  // data/gui_wyniki.gui, holding "ok"
    int licznik = 0;
    int miejsce = 0;  // 0 until computed
    std::string txtTrafione, txtNieTrafione, txtPunkty, txtTytul, txtMiejsce;
    std::vector<int> opponents;  // the nineteen scores
    TEkran* ekran = nullptr;     // the contest beneath

    void setup();
    // The opponents' scores up to the contest's best possible one, and the
    // place; a first place raises the permitted level.
    void prepare();
    void mainLoop(TEkran& beneath);
    // The title, the scores and the place inside the window.
    void drawLines() const;
};

extern TWynikiKonkursuPosluszenstwa wynikiPosluszenstwa;
