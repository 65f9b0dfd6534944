#pragma once
// The bath: soak the dog with the shower, lather it with a soap the player
// owns, rinse it and spray it with perfume. Washing raises cleanliness (need 6),
// perfume fragrance (need 7); each soap kind used and the perfume lose one use
// when the bath is left.
#include <array>
#include <string>

#include "world/CareScreen.h"

class TKapiel : public TCareScreen {
  public:
    std::array<ImageRef, 2> img;  // the two bathrooms, one per bathtub
    int tryb = 1;                 // the tool in hand: 0 soap, 1 water, 2 perfume
    int stan = 0;
    float zaawansowanie = 0;  // progress of the current washing step, 0..100
    ImageRef sluchawka, perfum, mydloImg;
    float xs = 400, ys = 300, kat = 0;  // where the tool is drawn, and its angle
    float xc = 365, yc = 260;           // the dog's centre on the screen
    int _byloPerfumowanie = 0;
    int _stanPomocniczy = 0;
    float _pomProg = 0;
    int _byloZwykleMydlo = 0, _byloMydloZapachowe = 0, _byloMydloLuksusowe = 0;
    std::string nieMaMydlatxt, piesCzystyTxt, piesWykapanyTxt, mydloZurzyteTxt, perfumyZurzyteTxt,
        txtPiesWyperfumowany;
    std::array<std::string, 5> Instrukcja;
    int wanna = 0;  // which bathtub the player has
    int nrInstrukcji = 0;
    // The steps done: soaped, perfumed (a full pass of perfume), rinsed, soaked.
    int namydlenie = 0, poperfumowanie = 0, zmycie = 0, namoczenie = 0;

    void setup();
    // From the bathtub in the bathroom; returns once the bath has faded out.
    void mainLoop();
    void prepare();
    int update() override;
    int draw() override;
    void finish();

    void setNamoczenieOK();
    void setNamydlenieOK();
    void setZmycieOK();
    // The instruction for the step reached; the step's progress starts again.
    void checkInfo();
    // One frame of each tool on the dog.
    void woda();
    void mydlo();
    void perfumowanie();
    void banki();
    bool distance() const;         // the pointer within 200 of the dog's centre
    bool distanceFromDog() const;  // the pointer within 250 of the screen's centre
    // The tool in hand is working on the dog (water and perfume near it, soap on it).
    bool canAnimate() const;
    bool _nieMaMydla() const;
    bool _saPerfumy() const;

    void _controlGui();
    void _controlWash();
    void _updateXY();
    void _drawTryb();
    void _drawInstrukcja();
    // The owned tool buttons on.
    void _enableTools();
    // The normal pointer over the panels, during pop-ups and fades; else the tool is drawn instead.
    bool czyRysowacMysz() const;
};

extern TKapiel kapiel;
