#pragma once
// The beautician: professional grooming for money, each treatment adding
// fixed amounts to the dog's needs.
#include <array>

#include "world/TreatmentScreen.h"

class TZabieg : public TTreatment {
  public:
    std::array<float, 8> need{};  // added to needs 0..7 when bought
};

class TKosmetyczka : public TTreatmentScreen {
  public:
    // data/kosmetyczka.dat, its text table and data/gui_kosmetyczka.gui.
    void setup();
    void mainLoop();
    // Always accepted when it can be paid; the treatment stays picked.
    void buy() override;
    void perfumowanie();
    void kapiel();
    void szczotkowanie();
    void serwis();

  protected:
    TreatmentRef makeItem(TCfgFile& file, const std::string& prefix) override;
    TTreatmentLayout layout() const override;
};

extern TKosmetyczka kosmetyczka;
