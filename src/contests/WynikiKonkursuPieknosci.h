#pragma once
// The beauty contest's results: the three partial scores, their sum and the
// place against nineteen opponents, over the frozen contest screen.
#include <string>
#include <vector>

#include "gui/Gui.h"

class TEkran;

class TWynikiKonkursuPieknosci {
  public:
    GuiRef gui;       // data/gui_wyniki.gui, holding "ok"
    int licznik = 0;  // hits
    std::string txtPunkty1, txtPunkty2, txtPunkty3, txtTytul, txtSuma, txtMiejsce;
    int punkty1 = 0, punkty2 = 0, punkty3 = 0, suma = 0;
    int miejsce = 0;  // 0 until computed
    int maxPoints = 14;
    std::vector<int> opponents;  // the nineteen scores
    TEkran* ekran = nullptr;     // the contest beneath

    void setup();
    // The opponents, the scores from the dog's needs and the hits, the place;
    // a first place raises the permitted level.
    void prepare(int hits);
    void mainLoop(int hits, TEkran& beneath);
    // The title, the scores and the place inside the window.
    void drawLines() const;
    void finish();
};

extern TWynikiKonkursuPieknosci wynikiPieknosci;
