#pragma once
// The agility contest's results: obstacles taken and passed by, the time, the
// points and the place against nineteen opponents, over the frozen course.
#include <string>
#include <vector>

#include "gui/Gui.h"

class TEkran;

class TWynikiKonkursuAgility {
  public:
    GuiRef gui;  // data/gui_wyniki.gui, holding "ok"
    int licznik = 0;
    std::string txtPrzeszkody, txtPrzebyte, txtOminiete, txtCzas, txtTytul, txtPunkty, txtMiejsce;
    int przeszkody = 0, przeszkodyPrzebyte = 0, przeszkodyOminiete = 0, czas = 0, punkty = 0;
    int miejsce = 0;  // 0 until computed
    std::vector<int> opponents;
    TEkran* ekran = nullptr;

    void setup();
    // The opponents (2 to 80 % of the course's points) and the place; a first
    // place raises the permitted level.
    void prepare();
    void mainLoop(TEkran& beneath);
    // The title, the scores and the place inside the window.
    void drawLines() const;
};

extern TWynikiKonkursuAgility wynikiAgility;
