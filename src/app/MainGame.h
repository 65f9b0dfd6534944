#pragma once
#include <string>

#include "app/screen.h"

// The hub: the dog in its room. Its loop is the outermost one of the program
// and starts with the main menu.
class TMainGame : public TEkran {
  public:
    float fade = 0;
    float dFade = 0;
    std::string guiUrl = "data/gui_main.gui";
    std::string where;  // "START" while the main menu must be shown
    int goExit = 0;
    int locked = 0;
    int screenLock = 0;

    void setup();
    void prepare();
    // `where` "start" (any case) shows the main menu first.
    void mainLoop(const std::string& where);
    int update() override;
    int draw() override;
    bool czyRysowacMysz() const { return true; }

    void lock() { locked = 1; }
    void unlock() { locked = 0; }
    void lockScreen() { screenLock = 1; }
    void unlockScreen() { screenLock = 0; }

  private:
    void _updateFade();
    void _drawFade();
};

extern TMainGame mainGame;
