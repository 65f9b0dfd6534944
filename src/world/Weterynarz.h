#pragma once
// The vet: a check-up, a vaccination and a cure for each disease.
#include "world/TreatmentScreen.h"

// One vet treatment: "BADANIE" (check-up), "SZCZEPIENIE" (vaccination) or the
// id of the disease it cures.
class TMedicalItem : public TTreatment {};

class TWeterynarz : public TTreatmentScreen {
  public:
    // data/weterynarz.dat, its text table and data/gui_weterynarz.gui.
    void setup();
    std::string niePotrzebaTxt;  // the dog does not have the disease
    void mainLoop();
    void buy() override;
    // The check-up and the vaccination always are; a cure when the dog has the disease.
    bool potrzebnyZabieg() const;
    void wykonajZabieg();

  protected:
    TreatmentRef makeItem(TCfgFile& file, const std::string& prefix) override;
    TTreatmentLayout layout() const override;
};

extern TWeterynarz weterynarz;
