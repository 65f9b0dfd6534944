#pragma once
// The teaching screen: the dog on a meadow in close-up, six command buttons.
// A short sequence of clicks commands a trick; every attempt teaches the dog a
// little, and a learned trick's icon flies into the row at the top.
#include <memory>
#include <string>
#include <vector>

#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Image.h"

class TButton;

// One command button and until when it stays highlighted (-1 when idle).
class TLearnPanel {
  public:
    int time = -1;
    std::shared_ptr<TButton> button;
};
using LearnPanelRef = std::shared_ptr<TLearnPanel>;

class TPanelUczenia : public TEkran {
  public:
    GuiRef gui;  // data/gui_uczenie1.gui: "exit", "help", "kosc"
    ImageRef img;
    float fade = 1, dFade = 0;
    TDogModelLoan dogLoan;  // the dog model, borrowed from the house while the screen runs
    int _givePrice = 0;     // a trick succeeded: the treat may be given
    std::vector<TDim> pozycje;
    GuiRef guiUczenia;                        // data/gui_uczenie.gui: "polecenie1" .. "polecenie6"
    std::vector<LearnPanelRef> uczenie;       // the buttons clicked so far, in click order
    std::vector<LearnPanelRef> learnButtons;  // the six, in GUI order
    int _clickTime = -1;                      // when the current sequence expires
    int bylaPorada = 0;                       // the tip was shown
    std::string txtNoPrices;                  // no treats left

    void setup();
    void prepare();
    // From the main screen at full black; returns at full black.
    void mainLoop();
    int update() override;
    int draw() override;
    void finish();
    void PROCEDURE_givePrice();
    // The burst of a learned trick.
    void dajParticle();
    void resetLearningButtons();

    void _updateGui();
    void _updateAnim();
    void _updateLearning();
    void _updateLearningCheck();
    void _addHotspots() const;

  private:
    bool _wasPlayingTrick = false;
};

extern TPanelUczenia panelUczenia;
