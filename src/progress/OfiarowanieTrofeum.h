#pragma once
// A trophy handed over after a won contest, over the frozen podium.
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "progress/Trofeum.h"

class TOfiarowanieTrofeum : public TEkran {
  public:
    GuiRef gui;  // data/gui_ofiarowanie.gui, holding "ok"
    TEkran* ekran = nullptr;
    TrofeumRef trofeum;

    void setup();
    // Adds the trophy of that kind and level to the game and shows it until
    // "ok"; a kind nobody knows is logged and nothing is awarded.
    void prepare(TEkran& beneath, const std::string& id, int level);
    void mainloop(TEkran& beneath, const std::string& id, int level);
    int update() override;
    int draw() override;
};

extern TOfiarowanieTrofeum ofiarowanieTrofeum;

// The drawing scale of a trophy of that level: 0.3, 0.5, 0.7, 1.0.
float trophyScale(int level);
