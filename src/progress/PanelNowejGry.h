#pragma once
// A new dog, step one: the breeds stand on a turning carousel; the one in front is chosen.
#include <memory>
#include <string>
#include <vector>

#include "dog/DogManager.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "gui/TextWidget.h"
#include "platform/Image.h"

class TEntity;

// One breed on the carousel.
class TPanelPsa {
  public:
    DogRaseRef rase;
    TEntity* model = nullptr;  // a copy of the breed's display model
    float kat = 0;
    float x = 0, y = 0, z = 0;
    int pozycja = 1;  // slot 1..15
    float ms = 1;     // the breed's model scale
    float animTime = 0;

    TPanelPsa() = default;
    TPanelPsa(const TPanelPsa&) = delete;
    TPanelPsa& operator=(const TPanelPsa&) = delete;
    ~TPanelPsa();
};
using PanelPsaRef = std::shared_ptr<TPanelPsa>;

class TPanelNowejGry : public TEkran {
  public:
    GuiRef gui;
    ImageRef img;
    float fade = 0, dFade = 0, alpha = 0, dAlpha = 1;
    std::vector<PanelPsaRef> dogs;
    TEkran* ekran = nullptr;
    std::string wynik;  // "GAME" after a dog was created
    int goExit = 0;
    float kl = 2.0f;  // degrees of yaw per frame of each model
    float cx = -620, cy = -700, cz = 2310;
    float ww = 1850, hh = 2360;
    float jeden = 24;
    float add = 0;       // rotation offset in degrees
    float dodajnik = 0;  // -1, 0 or 1
    std::shared_ptr<TText> textOpisu1, textOpisu2;
    std::string rasa1, rasa2;
    DogRaseRef actDog, oldDog;

    void setup();
    void prepare(TEkran& beneath);
    // "GAME" when a new dog and game were created, otherwise "".
    std::string mainLoop(TEkran& beneath);
    int update() override;
    int draw() override;
    void rotate(int d);
    void goNext();
    void goBack();
    // Shows or hides every carousel model.
    void showModels(bool shown);

    void _prepareDogs();
    void _prepareCamera();
    void _freeDogs();
    void _updateGui();
    void _updateFade();
    void _updateAlpha();
    void _updateDogs();
    void _drawBack();
    void _drawDogs();
    void _drawInfo();
    void _drawGui();
};

extern TPanelNowejGry panelNowejGry;
