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
    float kat = 0;             // the model's yaw: three-quarters towards the camera
    float x = 0, y = 0, z = 0;
    int pozycja = 1;       // slot 1..15
    float ms = 1;          // the breed's model scale
    float stopy = 0;       // the model's origin above its lowest point, in model units
    float animTime = 0;    // the frame of its breathing clip
    float widocznosc = 0;  // 1 on the shown part of the ring, 0 behind it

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
    // The ring: its centre (cy the lawn the dogs stand on) and radii, and the camera.
    float cx = -620, cy = -505, cz = 4154;
    float ww = 2073, hh = 4000;
    // The camera stands a little left of the centre: the dogs look to the left, and
    // so the front one's head and body together come out in the middle.
    float camX = -680, camY = 0, camZ = -1000, camPitch = 0;
    float jeden = 24;
    float add = 0;       // rotation offset in degrees
    float dodajnik = 0;  // -1, 0 or 1: the step under way
    int kolejka = 0;     // steps asked for while the ring was turning, signed
    std::shared_ptr<TText> textOpisu1, textOpisu2;
    std::string rasa1, rasa2;
    DogRaseRef actDog, oldDog;

    void setup();
    void prepare(TEkran& beneath);
    // "GAME" when a new dog and game were created, otherwise "".
    std::string mainLoop(TEkran& beneath);
    int update() override;
    int draw() override;
    // Turns the ring by d steps; steps asked for while it turns follow one another.
    void rotate(int d);
    // Ends the turn under way and every queued one at once.
    void finishTurns();
    // The breed that stands in front once every step asked for is done.
    DogRaseRef docelowyPies() const;
    void goNext();
    void goBack();
    // Shows or hides every carousel model.
    void showModels(bool shown);
    // The front dog's box on the screen, from its model's bounds; false when it is not shown.
    bool frontBox(int& x1, int& y1, int& x2, int& y2) const;

    void _prepareDogs();
    void _prepareCamera();
    void _freeDogs();
    void _startStep();
    void _updateGui();
    void _updateFade();
    void _updateAlpha();
    void _updateDogs();
    // Moves every dog on through its breathing clip.
    void _animateDogs();
    void _drawBack();
    void _drawDogs();
    void _drawInfo();
    void _drawGui();
};

extern TPanelNowejGry panelNowejGry;
