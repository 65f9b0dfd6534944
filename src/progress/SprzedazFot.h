#pragma once
// Now and then someone likes the photo just taken and offers to buy it.
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "progress/Foto.h"

class TSprzedazFot : public TEkran {
  public:
    static constexpr int kCena = 25;  // what the buyer pays

    int goExit = 0;
    GuiRef gui;  // "ok" sells, "anuluj" keeps the photo
    FotoRef foto;
    std::string pytanieTxt;

    int draw() override;
    int update() override;
    void setup();
    void _drawBack();
    void _drawGui();
    void _drawFoto();
    void mainloop();
    void _controlGui();
    // Sold: the money, and the photo leaves the album with its file.
    void buy();
    void cancel();
    // After each photo: an offer one time in fifty.
    void check();
    // Whether a buyer comes this time (one chance in fifty).
    static bool offerComes();
};

extern TSprzedazFot sprzedazFot;
