#pragma once
#include "app/screen.h"

// The opening menu.
class TMainMenu : public TEkran {
  public:
    void setup();
    // Runs the menu until the player has chosen or created a dog; Escape ends
    // the program.
    void start();
    int update() override { return 0; }
    int draw() override { return 0; }
};

extern TMainMenu mainMenu;
