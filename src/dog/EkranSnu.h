#pragma once
// The sleep screen: the dog asleep in its basket while the clock runs sixty
// times faster, until it wakes by itself or the player wakes it.
#include <array>
#include <functional>
#include <string>

#include "app/screen.h"
#include "platform/Image.h"

class TEkranSnu : public TEkran {
  public:
    float fade = 1, dFade = 0;
    std::array<ImageRef, 3> img;
    float x = 0, y = 0, z = 0, xr = 0, yr = 0, zr = 0, scale = 0;
    std::string zlodziejTxt, zlodziek2Txt;
    std::string txtWyjscie, txtGodzina;
    int bylJuzZlodziej = 0;
    int n = 0;
    int time = 0;
    // The id of the item standing on the bedroom's basket slot ("KOSZYK", "KOSZYK1", "KOSZYK2").
    std::function<std::string()> basketItem;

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
