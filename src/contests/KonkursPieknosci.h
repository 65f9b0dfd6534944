#pragma once
// The beauty contest: the dog stands large on the stage while decorations
// fall; each one clicked counts, and with the dog's grooming gives its score.
#include <memory>
#include <string>
#include <vector>

#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Image.h"

// A falling decoration.
class TItem {
  public:
    ImageRef img;
    TDim dim;  // x, y: its centre
    float rot = 0;
    float speed = 0;     // pixels per frame
    float rotSpeed = 0;  // degrees per frame
};
using ItemRef = std::shared_ptr<TItem>;

class TKonkursPieknosci : public TEkran {
  public:
    ImageRef back, bar;
    float fade = 1, dFade = 0;
    TDogModelLoan dogLoan;  // the dog model, borrowed from the house while the contest runs
    std::vector<ItemRef> items;
    std::vector<ImageRef> itemsBase;  // the ten decorations
    ItemRef over, clicked;
    int licznik = 0;  // hits
    GuiRef gui;       // data/gui_konkurspieknosci.gui, holding "ok"
    std::string txtPrzedmioty, txtTrafione, txtStart, txtHelp, txtTytul;
    int gameStart = 0;  // the decorations fall
    int itemCount = 0;  // how many fell in all

    void setup();
    // The contest, from the locations panel; returns after the results, the
    // podium and the prize.
    void mainLoop();
    void prepare();
    // The decorations of a contest level: rows of one or two, spaced above the screen.
    void createItems(int level);
    void start();
    int update() override;
    int draw() override;
    void finish();

    void _updateItems();
    void _updateDog();
    void _drawItems();
    void _drawBar();
};

extern TKonkursPieknosci konkursPieknosci;
