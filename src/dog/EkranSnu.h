#pragma once
// The sleep screen: the dog asleep in its basket while the clock runs sixty
// times faster, until it wakes by itself or the player wakes it.
#include <array>
#include <string>

#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "platform/Image.h"

class TEkranSnu : public TEkran {
  public:
    float fade = 1, dFade = 0;
    std::array<ImageRef, 3> img;
    TDogModelLoan dogLoan;  // the dog model, borrowed from the house while the screen runs
    std::string zlodziejTxt, zlodziek2Txt;
    std::string txtWyjscie, txtGodzina;
    int bylJuzZlodziej = 0;
    int n = 0;
    int time = 0;

    void setup();
    void prepare();
    void mainLoop();
    int update() override;
    int draw() override;
    void finish();
    void obudzPsa();
    // The background for a basket item id.
    static int backgroundFor(const std::string& itemId);
};

extern TEkranSnu ekranSnu;
