#pragma once
// Brushing: pick one of the brushes the player owns and hold the button over
// the dog; the coat (need 5) fills up. Game time keeps running here.
#include <memory>
#include <string>

#include "world/CareScreen.h"

class TStuff;

class TSzczotkowanie : public TCareScreen {
  public:
    ImageRef img;  // the rug
    float zaawansowanie = 0;
    std::shared_ptr<TStuff> wybrana;  // the brush in hand, none when put down
    float rot = 0;                    // the brush's rocking angle, -25..25
    float kier = 1;                   // the rocking direction
    std::string niemaSzczotkitxt, piesWyszczotkowanyTxt, piesKoniecTxt, nieWybranoTxt;

    void setup();
    // From the rug in the bathroom; returns once brushing has faded out.
    void mainLoop();
    void prepare();
    int update() override;
    int draw() override;
    void finish();
    // Takes the first owned brush whose id is the name (any case).
    void wybierzSzczotke(const std::string& name);
    // One frame of brushing the dog.
    void szczotkuj();
    bool _nieMaSzczotki() const;
    // The normal pointer when no brush is in hand or over a button.
    bool czyRysowacMysz() const;

    void _controlGui();
    void _controlBrush();
};

extern TSzczotkowanie szczotkowanie;
